"""Interface pieces for the level HUD: rects, labels, panels, buttons and bars."""


def rect(amin, amax=None, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {
        "anchorMin": list(amin), "anchorMax": list(amax or amin), "pivot": list(pivot),
        "anchoredPosition": list(pos), "sizeDelta": list(size)}}


def at(anchor, pos, size):
    return rect(anchor, anchor, pos, size)


FILL = rect((0, 0), (1, 1), (0, 0), (0, 0))


def label(name, text, anchor, pos, size, font=28, color="#ffffff", align="MiddleCenter",
          bold=True, oid=None):
    o = {"name": name, "components": [at(anchor, pos, size), {"type": "Text", "fields": {
        "text": text, "fontSize": font, "color": color, "alignment": align, "bold": bold}}]}
    if oid:
        o["id"] = oid
    return o


def panel(name, anchor, pos, size, color="#05141fb3", radius=14, children=(), oid=None,
          active=True):
    o = {"name": name, "components": [at(anchor, pos, size), {"type": "Image", "fields": {
        "color": color, "cornerRadius": radius}}], "children": list(children)}
    if oid:
        o["id"] = oid
    if not active:
        o["active"] = False
    return o


def fullscreen(name, color, children=(), oid=None, active=True):
    o = {"name": name, "components": [FILL, {"type": "Image", "fields": {"color": color}}],
         "children": list(children)}
    if oid:
        o["id"] = oid
    if not active:
        o["active"] = False
    return o


def group(name, children=(), oid=None, active=True):
    o = {"name": name, "components": [FILL], "children": list(children)}
    if oid:
        o["id"] = oid
    if not active:
        o["active"] = False
    return o


def binding(target, component, operation, arg=None):
    b = {"target": target, "component": component, "operation": operation}
    if arg is not None:
        b["arg"] = arg
    return b


def button(name, text, anchor, pos, size, on_click=(), color="#1f7a8c", font=26, radius=12,
           pointer=None, oid=None, keys=()):
    fields = {"normalColor": "#ffffff", "highlightedColor": "#d8f4ff", "pressedColor": "#a8b8c0"}
    if on_click:
        fields["onClick"] = list(on_click)
    if pointer:
        fields.update(pointer)
    o = {"name": name, "components": [
        at(anchor, pos, size), {"type": "Image", "fields": {"color": color, "cornerRadius": radius}},
        {"type": "Button", "fields": fields}] + shortcut(keys),
        "children": [{"name": "Label", "components": [FILL, {"type": "Text", "fields": {
            "text": text, "fontSize": font, "color": "#ffffff", "alignment": "MiddleCenter",
            "bold": True}}]}]}
    if oid:
        o["id"] = oid
    return o


def shortcut(keys):
    """The components that let `keys` work a button as a finger would."""
    return [{"type": "ButtonShortcut", "fields": {"keys": list(keys)}}] if keys else []


def focus_frame(oid, edge="#ffd54a"):
    """The frame a MenuFocus draws around the focused button: four thin edges, hidden at first."""
    def side(name, amin, amax, size, pivot):
        return {"name": name, "components": [rect(amin, amax, (0, 0), size, pivot), {
            "type": "Image", "fields": {"color": edge, "cornerRadius": 0, "raycastTarget": False}}],
            "children": []}
    return {"name": "FocusFrame", "id": oid, "active": False,
            "components": [rect((0, 0), (0, 0), (0, 0), (10, 10), (0, 0))], "children": [
                side("Top", (0, 0), (1, 0), (0, 4), (0.5, 0)),
                side("Bottom", (0, 1), (1, 1), (0, 4), (0.5, 1)),
                side("Left", (0, 0), (0, 1), (4, 0), (0, 0.5)),
                side("Right", (1, 0), (1, 1), (4, 0), (1, 0.5))]}


def bar(name, anchor, pos, size, maximum, current, fill, oid):
    return {"name": name, "id": oid, "components": [at(anchor, pos, size), {
        "type": "ValueBar", "fields": {"maxValue": maximum, "currentValue": current,
                                       "fillColor": fill, "backColor": "#0000008c"}}]}
