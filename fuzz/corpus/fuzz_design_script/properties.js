// Property rows: adding, reading, writing, moving, the events' rows.
function OnCreate() {
  var root = this.Properties;
  var level = root.Add('Gain', PropertyType.Long, 'Gain');
  level.Value = '42'; level.Value = 'abc';
  root.Add('Ratio', PropertyType.Float).Value = 0.5;
  var caption = root.Add('Label', PropertyType.String, 'Caption', PropertyOption.Hidden | PropertyOption.Disabled);
  caption.Value = 7; caption.Name = 'label2'; caption.Parameter = 'p'; caption.Type = 9;
  var list = root.Add('List', PropertyType.List, 'List');
  list.Add('A', PropertyType.Long, 'A').Value = 1;
  caption.Move(level, PropertyRelationship.Before);
  for (var c = root.GetFirstChild(); c; c = root.GetNextChild(c)) DebugPrint(c.Name + '=' + c.Value);
  try { root.Add('x', 'long'); } catch (e) { DebugPrint(e); }
}
function OnPropSelected(p) { DebugPrint(p.Name + ' ' + p.Type + ' ' + p.Value + ' ' + typeof p.Parent); }
function OnPropChanged(changed, old) { return changed.Value != 13 && old.Value != changed.Value; }
function OnPropCanDrag(p) { return p.Name == 'Colour'; }
function OnPropCanPaste(t, s) { return true; }
function OnPropCanDrop(t, d) { return t.Name != d.Name; }
function OnPropDrop(t, d) { t.Value = d.Value; }
