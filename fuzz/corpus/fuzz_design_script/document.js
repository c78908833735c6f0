// The document, its pages and graphics, the connection and the handlers.
var kept;
function OnDocOpen(doc) {
  kept = doc;
  var main = doc.GetPage('Main');
  DebugPrint(doc.Name + ' ' + main.Name);
  var first = doc.GetFirstPage();
  if (first) DebugPrint(first.Name);
  var other = doc.GetNextPage(main);
  if (other) DebugPrint(other.Name);
  doc.GetPage(5); doc.GetPage(); doc.GetPage('Nowhere');
  var c = doc.GetFirstConnection();
  if (c) c.SetOnDigital(function (j, v) { return j + v; });
  doc.AddEventHandler('OnNetNwxConnect', function () {});
  try { doc.AddEventHandler('OnPress', function () {}); } catch (e) { DebugPrint(e); }
  doc.PlaySound('a.wav'); doc.PlayKeyClick(); doc.DoReturnPageFlip();
  doc.GetGraphic('logo.png'); doc.RemoveGraphic('none.png');
  try { doc.AddGraphic('../escape.png'); } catch (e) { DebugPrint(e); }
  main.SetOnPress(function () {}, main, {});
  main.AddEventHandler('OnShow', function () {});
  doc.CurrentPage = 'Other';
}
