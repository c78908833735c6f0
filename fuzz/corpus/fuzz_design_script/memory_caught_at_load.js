// Memory asked for inside a try while the script loads: the stop is said
// once and no catch goes on after it.
var kept = [];
for (var i = 0; i < 2048; ++i) { try { kept.push(new Float64Array(131072).fill(1)); } catch (e) { DebugPrint('caught ' + e); } }
function OnCreate() { DebugPrint('created'); }
