#!/usr/bin/env python3
"""Authors the fights of the level scenes: the route's steps, each spot's fight
group, look target and enemies, the level's vehicle binding.

Run it from anywhere after changing a plan (PLANS at the bottom); it rewrites
content/scenes/level<N>.json in place. It is idempotent: what it adds carries
ids starting with "f_" and is replaced on a rerun; everything else in a scene
(environment, cover, tutorial, cut-scenes) is kept as authored.

A plan is {"spots": [[enemy, ...] per spot], "speed": route speed,
"intro": [route steps before the first drive], "after": {spot number: [route
steps after that spot's fight]}}. Enemies:
  ("soldier", cover index[, dz])  ("armored", cover index[, dz])
  ("car" | "armed" | "tank", x0, z0, x1, z1)   drives from (x0, z0) to (x1, z1)
  ("heli", x, z)                                strafes over (x, z), 12 high
  ("barrel", cover index, dx)                   in front of that cover
  ("prop", "crate" | "fence" | "hideout" | "pipes", x, z)
all in the spot's own frame (+z ahead along the route). Props on the route
itself are placed by their distance d along the route from the spot (negative:
before it) and their offset dx to the right of the road, turned with the road:
  ("road", "crate" | "fence", d, dx)              the vehicle drives through it
  ("chain", d, dx)      two crates; the one the vehicle meets breaks the other
  ("perched", d, dx)    a soldier on a crate where the vehicle stops: the
                        vehicle breaks the crate, the soldier falls and dies
and in the spot's frame:
  ("hidden", x, z)      a hideout with a soldier hidden inside and one on its
                        roof: shots at the one on the roof break it, he falls
                        and dies, the hidden one comes out to fight
"""
import json, math, os, sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'content', 'scenes')
SOLDIER = '7c1d5e2a9b3f4c6d8e0f1a2b3c4d5e6f'
ARMORED = '4e8f0a1b2c3d4e5f6a7b8c9d0e1f2a3b'
CAR = 'abe4af0e916a4a4eb1f3b936ee17189a'
ARMED = '37355f33cbb24d2bacc19d10e9e557da'
TANK = '7ae1264b87d541688a777b2c5b9bbefc'
HELI = '5d7879f39ed14fb1bd4c9e007f1beb08'
BARREL = 'af1b36e63415a49264d5d92d6ca6b4a2'
PROPS = {'crate': 'f3fd135f14cd4826b7b814ce2284de1e', 'fence': '4e9da59697674773a1af38dff5a8a4bf',
         'hideout': 'a3a0e0e6df6a4a1da8169859994199f7', 'pipes': 'aafb0787fbe24bc2a978836e3b00dde8'}
VEHICLE = 'playerVehicle/player'
TEMPLATES = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'content', 'templates')
CRATE_TOP = 1.2
HIDEOUT_TOP = 2.5
HALF_WIDTH = {'630fe191f2afefb90b4ec2baf80333f0': 2.0, 'd4db2c9aec1dc1f4f1eedc93b44dc653': 1.6,
              'f09ffa08e3bc261b67cedeef569e1b32': 0.6}
CAMERA = 'playerVehicle/cameraRig/turret'

def ref(i, comp=None):
    r = {'ref': i}
    if comp: r['component'] = comp
    return r

def catmull(points, samples=200):
    """Dense polyline of the uniform Catmull-Rom curve (open ends mirrored)."""
    out = []
    n = len(points)
    for i in range(n - 1):
        p1, p2 = points[i], points[i + 1]
        p0 = [2 * a - b for a, b in zip(p1, p2)] if i == 0 else points[i - 1]
        p3 = [2 * a - b for a, b in zip(p2, p1)] if i + 1 == n - 1 else points[i + 2]
        for s in range(samples):
            t = s / samples
            t2, t3 = t * t, t * t * t
            out.append([0.5 * ((2 * b) + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (-a + 3 * b - 3 * c + d) * t3)
                        for a, b, c, d in zip(p0, p1, p2, p3)])
    out.append(points[-1])
    return out

def insert_point(points, p):
    """Index of control point p, inserted where the curve passes nearest to it."""
    for i, q in enumerate(points):
        if math.dist(q, p) < 0.5:
            return i
    dense = catmull(points)
    best = min(range(len(dense)), key=lambda k: math.dist(dense[k], p))
    segment = min(best // 200, len(points) - 2)
    points.insert(segment + 1, p)
    return segment + 1

def local(spot, x, z):
    """World position of a spot-local point (the spot faces +z rotated by its yaw)."""
    yaw = math.radians(spot['rotation'][1])
    px, _, pz = spot['position']
    return [px + x * math.cos(yaw) + z * math.sin(yaw), 0, pz - x * math.sin(yaw) + z * math.cos(yaw)]

def instance(template, oid, name, pos, rot=None, overrides=()):
    o = {'template': template, 'id': oid, 'name': name, 'position': [round(v, 2) for v in pos]}
    if rot is not None:
        o['rotation'] = rot
    if overrides:
        o['overrides'] = list(overrides)
    return o

def member(target, component, group):
    return {'target': target, 'component': component, 'field': 'enemyCounter', 'value': ref(group)}

def to_local(spot, p):
    yaw = math.radians(spot['rotation'][1])
    dx, dz = p[0] - spot['position'][0], p[2] - spot['position'][2]
    return dx * math.cos(yaw) - dz * math.sin(yaw), dx * math.sin(yaw) + dz * math.cos(yaw)

def clear_lines_of_fire(objects, spots):
    """Scenery standing between a fight's stop and its cover would take the shots."""
    env = next((o for o in objects if o.get('name') == 'Environment'), None)
    if env is None:
        return
    kept = []
    for child in env.get('children', []):
        name = child.get('name', '')
        blocking = False
        if not name.startswith(('Road', 'Ground')) and 'position' in child:
            for spot in spots:
                x, z = to_local(spot, child['position'])
                if -18 <= x <= 20 and -2 <= z <= 42:
                    blocking = True
        if not blocking:
            kept.append(child)
    env['children'] = kept

def on_route(dense, spot, d, dx):
    """Spot-local position and yaw of the point d along the route from the
    spot (the nearest curve sample), dx to the right of the road."""
    at = min(range(len(dense)), key=lambda k: math.dist(dense[k], spot['position']))
    step = 1 if d >= 0 else -1
    left = abs(d)
    k = at
    while left > 0 and 0 <= k + step < len(dense):
        left -= math.dist(dense[k], dense[k + step])
        k += step
    a, b = dense[max(k - 1, 0)], dense[min(k + 1, len(dense) - 1)]
    heading = math.atan2(b[0] - a[0], b[2] - a[2])
    world = [dense[k][0] + dx * math.cos(heading), 0, dense[k][2] - dx * math.sin(heading)]
    x, z = to_local(spot, world)
    return [round(x, 2), 0, round(z, 2)], [0, round(math.degrees(heading) - spot['rotation'][1], 1), 0]

def hidden_controller():
    """The soldier's animator with a hidden mode it starts in: it neither
    walks nor shoots until "standartMode" brings it to its standard mode."""
    soldier = json.load(open(os.path.join(TEMPLATES, 'soldier.json')))['root']['children'][1]
    controller = json.loads(json.dumps(next(c for c in soldier['components'] if c['type'] == 'Animator')['_controller']))
    controller['states'].insert(0, {'name': 'hidden'})
    controller['transitions'].append({'from': 'hidden', 'to': 'idle',
                                      'conditions': [{'parameter': 'standartMode', 'mode': 'If'}]})
    controller['defaultState'] = 'hidden'
    return controller

def helper(field, value):
    return {'target': 'prop', 'component': 'DestroyHelper', 'field': field, 'value': value}

def author(level, plan):
    path = f'{ROOT}/level{level}.json'
    scene = json.load(open(path))
    objects = [o for o in scene['objects'] if not o.get('id', '').startswith('f_')]
    route = next(o for o in objects if o.get('id') == 'route')
    shape = route['components'][0]['_shape']
    points = [p for p in shape['points']]
    spots = [o for o in objects if o.get('name', '').startswith('Spot ')]
    for spot in spots:
        spot['children'] = [c for c in spot.get('children', []) if not c.get('id', '').startswith('f_')]
    steps = list(plan.get('intro', []))
    clear_lines_of_fire(objects, spots)
    dense = catmull(points)
    for number, (spot, fight) in enumerate(zip(spots, plan['spots']), start=1):
        sid = f'f_s{number}'
        covers = [c['position'] for c in spot['children'] if c.get('name', '').startswith('Cover')]
        halves = [HALF_WIDTH.get(c.get('template'), 1.0) for c in spot['children'] if c.get('name', '').startswith('Cover')]
        cx = sum(c[0] for c in covers) / len(covers)
        cz = sum(c[2] for c in covers) / len(covers)
        point = insert_point(points, [round(v, 2) for v in spot['position']])
        group = f'{sid}group'
        look = f'{sid}look'
        children = spot['children']
        children.append({'id': look, 'name': 'Look', 'position': [round(cx, 2), 1.0, round(cz, 2)]})
        barrels = []
        events = [{'target': ref(group), 'method': 'EnemiesStartAttack'}]
        for k, enemy in enumerate(fight):
            kind = enemy[0]
            eid = f'{sid}e{k + 1}'
            if kind in ('soldier', 'armored'):
                # Behind the cover's right end: the soldier's walk (2.5 right, 1.5 nearer)
                # brings it out beside the cover.
                c = covers[enemy[1] % len(covers)]
                half = halves[enemy[1] % len(covers)]
                dz = enemy[2] if len(enemy) > 2 else 0.0
                children.append(instance(SOLDIER if kind == 'soldier' else ARMORED, eid,
                                         f'{"Soldier" if kind == "soldier" else "Armoured Soldier"} {k + 1}',
                                         [c[0] + half - 0.8, 0, c[2] + 1.5 + dz], None, [member('soldier', 'CommonSoldier', group)]))
            elif kind in ('car', 'armed', 'tank'):
                # The car drives from behind the cover to its stop in view.
                x0, z0, x1, z1 = enemy[1:5]
                spline = f'{eid}road'
                children.append({'id': spline, 'name': f'Road of vehicle {k + 1}', 'components': [
                    {'type': 'Spline', '_shape': {'type': 'CatmullRom', 'closed': False,
                                                  'points': [[x0, 0, z0], [(x0 + x1) / 2, 0, (z0 + z1) / 2], [x1, 0, z1]]}}]})
                template = {'car': CAR, 'armed': ARMED, 'tank': TANK}[kind]
                label = {'car': 'Car', 'armed': 'Armed Car', 'tank': 'Tank'}[kind]
                children.append(instance(template, eid, f'{label} {k + 1}', [x0, 0, z0], None, [
                    member('vehicle', 'EnemyCar', group),
                    {'target': 'vehicle', 'component': 'SplineFollower', 'field': '_spline', 'value': ref(spline, 'Spline')},
                    {'target': 'vehicle', 'component': 'SplineFollower', 'field': '_followRotation', 'value': True}]))
                events.append({'target': ref(f'{eid}/vehicle', 'EnemyCar'), 'method': 'CarMove'})
            elif kind == 'heli':
                # Flies in from far ahead to its strafing spot over the cover.
                x, z = enemy[1], enemy[2]
                spline = f'{eid}approach'
                children.append({'id': spline, 'name': f'Approach of helicopter {k + 1}', 'components': [
                    {'type': 'Spline', '_shape': {'type': 'CatmullRom', 'closed': False,
                                                  'points': [[x + 30, 22, z + 60], [x + 10, 16, z + 25], [x, 12, z]]}}]})
                children.append(instance(HELI, eid, f'Helicopter {k + 1}', [x, 0, z], [0, 180, 0], [
                    member('vehicle', 'Helicopter', group),
                    {'target': 'vehicle', 'component': 'SplineFollower', 'field': '_spline', 'value': ref(spline, 'Spline')}]))
                events.append({'target': ref(f'{eid}/vehicle', 'Helicopter'), 'method': 'StartFly'})
            elif kind == 'prop':
                # A destructible prop the vehicle or the gun breaks.
                template, x, z = PROPS[enemy[1]], enemy[2], enemy[3]
                children.append(instance(template, eid, f'{enemy[1].capitalize()} {k + 1}', [x, 0, z]))
            elif kind == 'road':
                pos, rot = on_route(dense, spot, enemy[2], enemy[3])
                children.append(instance(PROPS[enemy[1]], eid, f'{enemy[1].capitalize()} on the Road {k + 1}', pos, rot))
            elif kind == 'chain':
                # The second crate stands off the road; the first one's break takes it along.
                pos, rot = on_route(dense, spot, enemy[1], enemy[2])
                off, _ = on_route(dense, spot, enemy[1] + 1.5, enemy[2] + 2.2)
                children.append(instance(PROPS['crate'], f'{eid}b', f'Chained Crate {k + 1}', off, rot))
                children.append(instance(PROPS['crate'], eid, f'Crate with a Chain {k + 1}', pos, rot, [
                    helper('_destroyChain', ref(f'{eid}b/prop', 'DestructionBody'))]))
            elif kind == 'perched':
                pos, rot = on_route(dense, spot, enemy[1], enemy[2])
                soldier = f'{eid}s'
                children.append(instance(SOLDIER, soldier, f'Soldier on a Crate {k + 1}', [pos[0], CRATE_TOP, pos[2]], rot,
                                         [member('soldier', 'CommonSoldier', group)]))
                children.append(instance(PROPS['crate'], eid, f'Crate under a Soldier {k + 1}', pos, rot, [
                    helper('_enemyBody', ref(f'{soldier}/soldier', 'CommonSoldier'))]))
            elif kind == 'hidden':
                # A hideout in the fight with one soldier inside and one on its
                # roof; both start where their walk (2.5 right, 1.5 back) keeps
                # them within its walls. The player's shots at the one on the
                # roof break it: he falls, the one inside comes out to fight.
                x, z = enemy[1], enemy[2]
                inside, roof = f'{eid}s', f'{eid}r'
                children.append(instance(SOLDIER, inside, f'Hidden Soldier {k + 1}', [x - 1.2, 0, z + 0.7], None, [
                    member('soldier', 'CommonSoldier', group),
                    {'target': 'soldier', 'component': 'Animator', 'field': '_controller', 'value': hidden_controller()}]))
                children.append(instance(SOLDIER, roof, f'Soldier on a Hideout {k + 1}', [x - 1.2, HIDEOUT_TOP, z + 0.7],
                                         None, [member('soldier', 'CommonSoldier', group)]))
                children.append(instance(PROPS['hideout'], eid, f'Hideout {k + 1}', [x, 0, z], None, [
                    helper('_enemyHideAnimator', ref(f'{inside}/soldier', 'Animator')),
                    helper('_enemyBody', ref(f'{roof}/soldier', 'CommonSoldier'))]))
            elif kind == 'barrel':
                c = covers[enemy[1] % len(covers)]
                children.append(instance(BARREL, eid, f'Barrel {k + 1}', [c[0] + enemy[2], 0, c[2] - 1.2]))
                barrels.append(ref(eid))
        children.insert(0, {'id': group, 'name': 'Fight Group', 'components': [{
            'type': 'EnemyCounter', '_explosiveObj': barrels, '_mainCamera': ref(CAMERA, 'CameraController'),
            '_targetLook': ref(look)}]})
        steps.append({'type': 'MotionBehavior', '_splineComputer': ref('route', 'Spline'),
                      '_playerController': ref(VEHICLE), '_numberPoint': point, '_moveSpeed': plan.get('speed', 6.0)})
        steps.append({'type': 'AuthoredEventBehavior', '_event': events})
        steps.append({'type': 'FightBehavior', '_enemiesCounter': [ref(group)], '_playerController': ref(VEHICLE),
                      '_spotNumber': number})
        steps.extend(plan.get('after', {}).get(number, []))
    # Point indices shift as later spots are inserted: recompute them from the final list.
    for step, spot in zip([s for s in steps if s['type'] == 'MotionBehavior'], spots):
        step['_numberPoint'] = insert_point(points, [round(v, 2) for v in spot['position']])
    steps.append({'type': 'MotionBehavior', '_splineComputer': ref('route', 'Spline'),
                  '_playerController': ref(VEHICLE), '_numberPoint': len(points) - 1, '_moveSpeed': plan.get('speed', 6.0)})
    steps.append({'type': 'EndPointBehavior', '_playerController': ref(VEHICLE)})
    shape['points'] = points
    added = [
        {'id': 'f_bindings', 'name': 'Level Bindings', 'components': [{'type': 'LevelInstaller', '_playerController': ref(VEHICLE)}]},
        {'id': 'f_path', 'name': 'Path', 'components': [{'type': 'PathController', '_pathBehaviors': steps}]},
    ]
    scene['objects'] = added + objects
    with open(path, 'w') as f:
        json.dump(scene, f, indent=2)
        f.write('\n')

# Where the vehicle stops at a fight (a little past the spot): its front meets
# what stands this far along the route.
AT_STOP = 3.5

PLANS = {
    1: {'spots': [
        [('soldier', 0), ('soldier', 1), ('soldier', 2)],
        [('soldier', 0), ('armored', 1), ('soldier', 2)],
    ]},
    2: {'spots': [
        [('soldier', 0), ('soldier', 1), ('soldier', 2), ('prop', 'crate', -2, 14), ('perched', AT_STOP, -1.4),
         ('road', 'fence', 45, 0)],
        [('car', -30, 55, -5, 33), ('soldier', 0), ('soldier', 2), ('barrel', 1, 1.5), ('chain', 45, 0.6)],
        [('armed', 30, 60, 6, 36), ('soldier', 0), ('armored', 1)],
    ]},
    3: {'spots': [
        [('soldier', 0), ('soldier', 1), ('soldier', 2), ('barrel', 0, 1.0), ('prop', 'fence', 3, 15),
         ('hidden', -4, 13)],
        [('armed', -30, 60, -4, 36), ('soldier', 0), ('soldier', 1), ('road', 'crate', 45, -0.4)],
        [('heli', 2, 34), ('soldier', 2)],
        [('armored', 0), ('armored', 1), ('soldier', 2), ('barrel', 1, -1.0), ('prop', 'hideout', -8, 14)],
    ]},
    4: {'spots': [
        [('soldier', 0), ('soldier', 1), ('soldier', 2), ('prop', 'pipes', 4, 14), ('hidden', -5, 13)],
        [('tank', -30, 62, -6, 38), ('soldier', 1), ('barrel', 2, 1.0)],
        [('heli', 0, 36), ('soldier', 0)],
    ]},
    5: {'spots': [
        [('armored', 0), ('armored', 1), ('soldier', 2), ('soldier', 3), ('prop', 'crate', -3, 14),
         ('road', 'fence', 45, 0)],
        [('car', -30, 60, -6, 36), ('armed', 30, 62, 7, 38), ('soldier', 1), ('barrel', 1, 1.0), ('chain', 45, -0.6)],
        [('heli', 0, 36), ('soldier', 0), ('soldier', 2), ('barrel', 2, -1.0)],
        [('tank', 28, 64, 6, 40), ('armored', 0), ('soldier', 1), ('prop', 'fence', 2, 15)],
    ]},
    6: {'spots': [
        [('soldier', 0), ('armored', 1), ('soldier', 2), ('barrel', 1, 1.0)],
        [('armed', -30, 60, -6, 36), ('soldier', 1), ('soldier', 2)],
        [('heli', -4, 36), ('heli', 8, 44), ('prop', 'hideout', 2, 14)],
        [('tank', -28, 64, -6, 40), ('armored', 0), ('soldier', 1)],
    ]},
}

# The route's hand-offs to level 1's tutorial: one when the route starts, one
# when the first fight is over (the tutorial's steps: author_scripted.py).
PLANS[1]['intro'] = [{'type': 'TutorialNextBehavior'}]
PLANS[1]['after'] = {1: [{'type': 'TutorialNextBehavior'}]}
# Level 3 opens with its cut-scene (author_scripted.py); the vehicle sets off
# once it is over.
PLANS[3]['intro'] = [{'type': 'AuthoredEventBehavior', '_event': [{'target': {'ref': 'cut_scene'}, 'method': 'Activate'}]},
                     {'type': 'WaitBehavior', '_delaySeconds': 4.2}]

if __name__ == '__main__':
    for level in (int(a) for a in sys.argv[1:]) if len(sys.argv) > 1 else PLANS:
        author(level, PLANS[level])
