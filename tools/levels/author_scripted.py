#!/usr/bin/env python3
"""Authors the scripted parts of the level scenes: level 1's tutorial (its
hints on the level's display and the step lists), level 3's opening cut-scene,
and each level's target pointer (the marker that shows where the first fight
is while it is out of view).

Run it after author_fights.py (the cut-scene and the pointers name the fights'
look targets, "f_s1look" ...). It is idempotent: what it adds carries ids
starting with "tut_", "cut_" or "tp_" and is replaced on a rerun; everything
else is kept. The route's hand-offs to the tutorial and the cut-scene's start
are route steps: see the "intro"/"after" keys of PLANS in author_fights.py.

Level 1's tutorial (the same list under "Level 0", what a fresh store reads
when the level comes up, and "Level 1", what a replay after a lost first level
reads):
  1  waits for the route's start (its first TutorialNextBehavior);
  2  "ENEMIES AHEAD" while the vehicle drives; the camera's tutorial mode
     turns the turret and gun onto the first fight's look target once the
     fight group names it, and the step ends when both are on it;
  3  the aim goes back to the player; the screen dims, the game runs at a
     quarter of its speed, the reticle and the heat bar are lifted above the
     dimming with the hints to drag, hold and let go before the bar fills;
  4  the route's TutorialNextBehavior after the first fight lifts the dimming;
  5  the rocket button comes up with its hint until the player taps it.
"""
import json, os, sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'content', 'scenes')

# Which fight's look target each level's pointer shows.
POINTERS = {level: 'f_s1look' for level in range(1, 7)}


def ref(i, comp=None):
    r = {'ref': i}
    if comp:
        r['component'] = comp
    return r


def rect(anchor, pivot, pos, size, anchor_max=None):
    return {'type': 'RectTransform', '_anchorMin': anchor, '_anchorMax': anchor_max or anchor, '_pivot': pivot,
            '_anchoredPosition': pos, '_sizeDelta': size}


def full():
    return {'type': 'RectTransform', '_anchorMin': [0, 0], '_anchorMax': [1, 1], '_sizeDelta': [0, 0]}


def image(color):
    return {'type': 'Image', '_color': color, '_raycastTarget': False}


def text(oid, label, size, pos, box, color='#ffffff'):
    return {'id': oid, 'name': label.title(), 'components': [
        rect([0.5, 0.5], [0.5, 0.5], pos, box), {'type': 'Text', '_text': label, '_fontSize': size,
                                                 '_color': color, '_raycastTarget': False}]}


def block(oid, name, pos, size, color):
    return {'id': oid, 'name': name, 'components': [rect([0.5, 0.5], [0.5, 0.5], pos, size), image(color)]}


def arrow(oid, name, anchor, pos, up=True, color='#ffd166'):
    """An arrow of blocks, 40 wide and 90 long, its tip at the top (or the
    bottom) of its rectangle."""
    s = 1 if up else -1
    parts = [block(f'{oid}Shaft', 'Shaft', [0, -s * 18], [14, 54], color)]
    for k, width in enumerate((40, 28, 16)):
        parts.append(block(f'{oid}Head{k + 1}', f'Head {k + 1}', [0, s * (16 + 10 * k)], [width, 10], color))
    return {'id': oid, 'name': name, 'components': [rect(anchor, [0.5, 0.5], pos, [40, 90])], 'children': parts}


def pointer_arrow(oid, name, color):
    """The off-screen target marker: one shape, 56 wide and 84 long, pointing
    up, a dark rim under the coloured arrow so it reads on sky and sand."""
    rim = [0, 0, 0, 0.75]
    parts = [{'shape': 'bar', 'from': [0, -0.5], 'to': [0, 0.05], 'thickness': 0.42, 'color': rim},
             {'shape': 'polygon', 'points': [[-0.5, 0.0], [0.5, 0.0], [0, 0.5]], 'color': rim},
             {'shape': 'bar', 'from': [0, -0.43], 'to': [0, 0.1], 'thickness': 0.24},
             {'shape': 'polygon', 'points': [[-0.36, 0.06], [0.36, 0.06], [0, 0.42]]}]
    return {'id': oid, 'name': name, 'components': [
        rect([0.5, 0.5], [0.5, 0.5], [0, 0], [56, 84]),
        {'type': 'Image', '_color': color, '_raycastTarget': False, '_shape': {'parts': parts}}]}


def panel(oid, name, anchor, pivot, pos, size, lines, active=True, extra=()):
    """A dark box of hint lines; `lines` are (text, font size) from the top."""
    children = []
    step = size[1] / (len(lines) + 1)
    for k, (label, font) in enumerate(lines):
        children.append(text(f'{oid}Line{k + 1}', label, font, [0, size[1] / 2 - step * (k + 1)], [size[0] - 40, font + 12]))
    o = {'id': oid, 'name': name, 'components': [rect(anchor, pivot, pos, size), image('#101820d0')],
         'children': children + list(extra)}
    if not active:
        o['active'] = False
    return o


def tutorial_ui():
    """The hints on level 1's canvas, drawn over the display."""
    watch = panel('tut_watchHint', 'Hint Enemies Ahead', [0.5, 0.5], [0.5, 0.5], [0, 330], [860, 170],
                  [('ENEMIES AHEAD', 52), ('YOUR TURRET TURNS TO THEM', 36)], active=False)
    aim = panel('tut_aimHint', 'Hint Aim And Fire', [0.5, 0.5], [0.5, 0.5], [0, -270], [860, 170],
                [('DRAG ANYWHERE TO AIM', 48), ('KEEP HOLDING TO FIRE', 40)],
                extra=[arrow('tut_aimArrow', 'Arrow To Reticle', [0.5, 1], [0, 60])])
    heat = panel('tut_heatHint', 'Hint Heat', [0, 1], [0, 1], [40, -250], [760, 170],
                 [('LET GO BEFORE THE BAR FILLS', 40), ('A HOT GUN LOCKS UP FOR A WHILE', 34)],
                 extra=[arrow('tut_heatArrow', 'Arrow To Heat Bar', [0, 1], [120, 60])])
    # The overlay keeps the display's own rectangle, so what it lifts stays
    # where it is; its shade reaches past it to both sides of a wide screen.
    shade = {'id': 'tut_aimDimShade', 'name': 'Shade', 'components': [
        {'type': 'RectTransform', '_anchorMin': [0, 0], '_anchorMax': [1, 1], '_sizeDelta': [6000, 0]},
        image('#000000a0')]}
    dim = {'id': 'tut_aimDim', 'name': 'Dimming Aim And Fire', 'active': False,
           'components': [full()], 'children': [shade, aim, heat]}
    rocket = panel('tut_rocketHint', 'Hint Rocket', [1, 0], [1, 0], [-30, 600], [700, 170],
                   [('TAP TO LAUNCH A ROCKET', 44), ('IT BLOWS UP A WHOLE GROUP', 34)], active=False,
                   extra=[arrow('tut_rocketArrow', 'Arrow To Rocket', [1, 0], [-135, -60], up=False)])
    return [watch, dim, rocket]


def tutorial_steps():
    lifted = [ref('hud/aim'), ref('hud/heat')]
    return [
        {'type': 'EmptyBehavior'},
        {'type': 'ObjectActivatorBehavior', '_gameObject': ref('tut_watchHint'), '_objectActive': True,
         '_autoNextBehavior': True},
        {'type': 'TutorialCameraBehavior', '_cameraTutorialSet': True, '_autoNextBehavior': False},
        {'type': 'ObjectActivatorBehavior', '_gameObject': ref('tut_watchHint'), '_objectActive': False,
         '_autoNextBehavior': True},
        {'type': 'TutorialCameraBehavior', '_cameraTutorialSet': False, '_autoNextBehavior': True},
        {'type': 'FadeScreenBehavior', '_fadeScreen': ref('tut_aimDim'), '_parent': [], '_transformObject': lifted,
         '_fadeActivate': True, '_autoNextBehavior': False},
        {'type': 'FadeScreenBehavior', '_fadeScreen': ref('tut_aimDim'), '_parent': [ref('hud'), ref('hud')],
         '_transformObject': lifted, '_fadeActivate': False, '_autoNextBehavior': True},
        {'type': 'ObjectActivatorBehavior', '_gameObject': ref('hud/rocket'), '_objectActive': True,
         '_autoNextBehavior': True},
        {'type': 'ObjectActivatorBehavior', '_gameObject': ref('tut_rocketHint'), '_objectActive': True,
         '_autoNextBehavior': True},
        {'type': 'ButtonPressBehavior', '_button': ref('hud/rocketPress')},
        {'type': 'ObjectActivatorBehavior', '_gameObject': ref('tut_rocketHint'), '_objectActive': False,
         '_autoNextBehavior': True},
    ]


def strip(objects, prefix):
    kept = []
    for o in objects:
        if o.get('id', '').startswith(prefix):
            continue
        if 'children' in o:
            o['children'] = strip(o['children'], prefix)
        kept.append(o)
    return kept


def find(objects, oid):
    for o in objects:
        if o.get('id') == oid:
            return o
        found = find(o.get('children', []), oid)
        if found:
            return found
    return None


def load(name, prefix):
    """A scene without what an earlier run added under `prefix`."""
    path = f'{ROOT}/{name}.json'
    scene = json.load(open(path))
    scene['objects'] = strip(scene['objects'], prefix)
    return path, scene


def save(path, scene):
    with open(path, 'w') as f:
        json.dump(scene, f, indent=2)
        f.write('\n')


def author_tutorial():
    path, scene = load('level1_ui', 'tut_')
    find(scene['objects'], 'canvas')['children'].extend(tutorial_ui())
    steps = tutorial_steps()
    scene['objects'].append({'id': 'tut_tutorial', 'name': 'Tutorial', 'components': [{
        'type': 'Tutorial', '_levelTutorial': [0, 1],
        '_tutorialBehaviors': {'Level 0': steps, 'Level 1': json.loads(json.dumps(steps))}}]})
    save(path, scene)


def author_pointer(level, target):
    """The pointer stands in the spot whose look target it shows; its marker,
    an arrow pointing up, on a screen canvas of the level's own."""
    path, scene = load(f'level{level}', 'tp_')
    objects = scene['objects']
    if find(objects, target) is None:
        sys.exit(f'level{level}.json has no "{target}": run author_fights.py {level} first')
    spot = next(o for o in objects if any(c.get('id') == target for c in o.get('children', [])))
    spot['children'].append({'id': 'tp_pointer', 'name': 'Target Pointer', 'components': [{
        'type': 'TargetPointer', '_marker': ref('tp_marker'), '_target': ref(target), '_distanceForMarker': 4}]})
    marker = pointer_arrow('tp_marker', 'Target Marker', '#ff6b5b')
    marker['active'] = False
    objects.append({'id': 'tp_canvas', 'name': 'Pointer Canvas', 'components': [{'type': 'Canvas'}, full()],
                    'children': [marker]})
    save(path, scene)


def author_cut_scene():
    """Level 3 opens on the road ahead: a high shot from behind the vehicle
    down the road to the first fight, one on the armed car that waits beyond
    the second, then the player's own view again (4 s and a few frames; the
    route waits for it)."""
    path, scene = load('level3', 'cut_')
    objects = scene['objects']
    for needed in ('f_s1look', 'f_s2e1'):
        if find(objects, needed) is None:
            sys.exit(f'level3.json has no "{needed}": run author_fights.py 3 first')
    road = {'id': 'cut_roadShot', 'name': 'Shot Road Ahead', 'active': False, 'position': [-6, 14, -12],
            'components': [{'type': 'VirtualCamera', '_priority': 40, '_lookAt': ref('f_s1look'), '_fieldOfView': 50}]}
    convoy = {'id': 'cut_convoyShot', 'name': 'Shot Convoy', 'active': False, 'position': [12, 9, 136],
              'components': [{'type': 'VirtualCamera', '_priority': 40, '_lookAt': ref('f_s2e1'), '_fieldOfView': 45}]}

    def switch(target, active):
        return {'target': ref(f'{target}Switch'), 'method': 'SetActive', 'argument': active}

    states = [
        {'type': 'AuthoredEventState', '_cutSceneEvent': [switch('cut_roadShot', True)]},
        {'type': 'WaitState', '_delaySeconds': 2.0},
        {'type': 'AuthoredEventState', '_cutSceneEvent': [switch('cut_roadShot', False), switch('cut_convoyShot', True)]},
        {'type': 'WaitState', '_delaySeconds': 2.0},
        {'type': 'AuthoredEventState', '_cutSceneEvent': [switch('cut_convoyShot', False)]},
    ]
    objects.append({'id': 'cut_scene', 'name': 'Opening Cut-Scene', 'components': [
        {'type': 'CutScenes', '_autoActivate': False, '_cutSceneBehaviors': states},
        {'type': 'ObjectSwitch', 'id': 'cut_roadShotSwitch', '_gameObject': ref('cut_roadShot')},
        {'type': 'ObjectSwitch', 'id': 'cut_convoyShotSwitch', '_gameObject': ref('cut_convoyShot')}],
        'children': [road, convoy]})
    save(path, scene)


if __name__ == '__main__':
    levels = [int(a) for a in sys.argv[1:]] or [1, 3]
    for level in levels:
        if level == 1:
            author_tutorial()
        if level == 3:
            author_cut_scene()
        if level in POINTERS:
            author_pointer(level, POINTERS[level])
