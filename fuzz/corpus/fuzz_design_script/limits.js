// The limits: an event that never ends, one that asks for too much memory,
// deep recursion and a thrown object.
function Deep(n) { return Deep(n + 1) + 1; }
function OnCreate() { try { Deep(0); } catch (e) { DebugPrint(e); } throw { toString: function () { return 'odd'; } }; }
function OnPropSelected(p) { for (;;) {} }
function OnPropChanged(c, o) { var k = []; for (var i = 0; i < 1e7; ++i) k.push('x'.repeat(1024) + i); return k.length; }
function OnPropCanDrag(p) { return new Float64Array(1 << 24).fill(1).length > 0; }
