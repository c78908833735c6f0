// The control's own object: place, modes, colours, text, joins, children.
function OnCreate() {
  var self = this;
  self.SetPosition(10, 20, 30, 40);
  var p = self.GetPosition();
  self.Move(new Position(p.x + 1, p.y + 1, p.Width, p.Height));
  self.x = 5; self.Width = 30; self.FaceColor = 255; self.Visible = 0; self.State = 7;
  self.SetMode(0, 0); self.SetMode(self.ModeCount, 0);
  self.SetWordWrap(1, 0, 0);
  self.SetTextJustification(TextJustification.TopLeft, 0, 0);
  self.SetFrameStyle(7, 0, 0); self.SetFaceStyle(9, 0, 0);
  self.SetJoin(JoinType.DigitalPress, 17, 0, 0);
  self.SetJoinFlag(JoinType.DigitalPress, 2, 0, 0);
  self.SetText('Hi', 0, 0); self.SetText('x', 99, 0);
  self.SetFont(new Font(), 0, 0);
  self.SetShape(ObjectShape.Radius2);
  var up = self.AddObject('Up', ObjectType.Button);
  if (up) { up.Visible = 0; up.State = 1; up.z = 0; up.SetPageFlip(self.Page); up.AddEventHandler('OnRelease', function () {}); }
  self.AddObject('Odd', 99);
  self.RemoveObject('Up');
  try { up.Name; } catch (e) { DebugPrint(e); }
  self.SetOnPress(function () {}, null, {});
  try { self.SetOnPress(5); } catch (e) { DebugPrint(e); }
}
