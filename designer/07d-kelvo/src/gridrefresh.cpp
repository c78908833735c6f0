// A Kelvo Graphics record's tree in the object property grid.
#include "qvbridge/myswf.h"
#include "qvkelvo/flashobj.h"
#include "qvproperties/property.h"

// Reloads the grid from the record's tree, then brings the page and the views into line with it.
// The grid is emptied first, and the tree's page and record links are set before the tree is
// loaded, so the grid is not showing the tree while they change.
void CFlashObj::RedrawPropertyGrid(mySWF& record) {
  if (!m_pDocument || m_pDocument->IsGridRefreshHeld() || !m_pDocument->HasObjectPropertyGrid()) return;
  CProperty* root = record.PropertyRoot;
  if (!root || root->GetName().IsEmpty()) return;
  m_pDocument->LoadPropertyGrid(nullptr);
  root->SetPageItem(record.PageItem);
  root->SetLinkedChild(&record);
  m_pDocument->ShowPageProperties(record.PageItem);
  m_pDocument->LoadPropertyGrid(root);
  m_pDocument->RestoreSelectedRow();
  if (record.SwfId > 0 && record.PageItem) m_pDocument->SetPageShownTree(record.PageItem, root);
  if (!m_pDocument->IsKelvoGraphicsProject()) return;
  m_pDocument->ShowPageHardKeys(root->GetName());
  // A project redraws with no particular page, a page redraws itself and becomes the active one,
  // and a numbered object does neither.
  if (record.SwfId == -1) {
    m_pDocument->RedrawViews(nullptr);
  } else if (record.SwfId == 0) {
    m_pDocument->RedrawViews(record.PageItem);
    m_pDocument->SetActivePageItem(record.PageItem);
  }
}

// The shorter form for a tree given by the caller: the same empty, link and load order, but page
// properties, hard keys and views are left alone.
void CFlashObj::UpdateCommPropGrid(mySWF& record, CProperty* tree) {
  if (!m_pDocument || !m_pDocument->HasObjectPropertyGrid() || !tree) return;
  m_pDocument->LoadPropertyGrid(nullptr);
  tree->SetPageItem(record.PageItem);
  tree->SetLinkedChild(&record);
  m_pDocument->LoadPropertyGrid(tree);
  m_pDocument->RestoreSelectedRow();
}

void CFlashObj::UpdateGridCell(CProperty* property) {
  if (m_pDocument && property && m_pDocument->HasObjectPropertyGrid()) m_pDocument->RefreshPropertyRow(property);
}
