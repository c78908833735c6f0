// Include: a file of the package folder, one outside it, one missing.
Include('lib.js');
var twice = Twice(21) + fromLib;
function OnDocOpen(doc) {
  try { Include('../outside.js'); } catch (e) { DebugPrint(e); }
  try { Include('/etc/hostname'); } catch (e) { DebugPrint(e); }
  Include('missing.js');
}
