// Level Meter, the design side: the rows of the control and its two
// children on the page, a face (a border showing the level) and a caption
// (a text below it). The level is kept between 0 and 100.

var meterDocument = null;

function OnDocOpen(doc) {
  meterDocument = doc;
}

// The rows the program itself looks for ("#Name", "#SizeAndLocation"),
// then the meter's own, which the runtime receives.
function OnCreate() {
  var root = this.Properties;
  var where = this.GetPosition();
  root.Add('Name', PropertyType.String, '#Name').Value = this.Name;
  var place = root.Add('Size and Location', PropertyType.List, '#SizeAndLocation');
  place.Add('Left', PropertyType.Long, '#Left').Value = where.x;
  place.Add('Top', PropertyType.Long, '#Top').Value = where.y;
  place.Add('Width', PropertyType.Long, '#Width').Value = where.Width;
  place.Add('Height', PropertyType.Long, '#Height').Value = where.Height;
  root.Add('Caption', PropertyType.String, 'Caption', PropertyOption.Runtime).Value = 'Level';
  root.Add('Level', PropertyType.Long, 'Level', PropertyOption.Runtime).Value = 50;
  root.Add('Level Join', PropertyType.AnalogJoin, 'Level Join', PropertyOption.Runtime).Value = 0;

  var face = this.AddObject('Face', ObjectType.Border);
  if (face) {
    face.SetFaceColor(0x00B46E1F, 0, 0);
    face.SetText('50%', 0, 0);
  }
  var caption = this.AddObject('Caption', ObjectType.Text);
  if (caption) caption.SetText('Level', 0, 0);
  Layout(this);
  DebugPrint('Level Meter ' + this.Name + ' placed on ' + this.Page.Name + ' at level 50.');
}

// The face fills the control but for the caption's strip at its bottom.
function Layout(meter) {
  var where = meter.GetPosition();
  var captionHeight = Math.min(20, Math.floor(where.Height / 3));
  var face = meter.GetObject('Face');
  if (face) face.Move(where.x, where.y, where.Width, where.Height - captionHeight);
  var caption = meter.GetObject('Caption');
  if (caption) caption.Move(where.x, where.y + where.Height - captionHeight, where.Width, captionHeight);
}

function OnPropSelected(property) {
}

// A level outside 0 to 100 is refused; a new caption is shown on the
// caption child at once.
function OnPropChanged(changed, previous) {
  if (changed.Name == 'Level') {
    var level = changed.Value;
    if (level < 0 || level > 100) {
      DebugPrint('Level Meter ' + this.Name + ': the level must lie between 0 and 100 (it stays ' +
                 previous.Value + ').');
      return false;
    }
    var face = this.GetObject('Face');
    if (face) face.SetText(level + '%', 0, 0);
    DebugPrint('Level Meter ' + this.Name + ' at level ' + level + '.');
  } else if (changed.Name == '#SizeAndLocation') {
    Layout(this);
  } else if (changed.Name == 'Caption') {
    var caption = this.GetObject('Caption');
    if (caption) caption.SetText(changed.Value, 0, 0);
  }
  return true;
}
