#!/usr/bin/python3
# Writes the DXF samples of the import tests with Debian's python3-ezdxf, a DXF writer that is
# not ours: run it in this folder to make them again.
import ezdxf
from ezdxf import colors

# Every entity kind, on a layer whose properties the BYLAYER entities take, in millimetres.
doc = ezdxf.new('R2010', setup=True)
doc.header['$INSUNITS'] = 4
doc.layers.add('WALLS', color=3, linetype='DASHED', lineweight=50)
doc.styles.add('SANS', font='DejaVuSans.ttf')
msp = doc.modelspace()
msp.add_line((0, 0), (25.4, 0), dxfattribs={'true_color': colors.rgb2int((10, 20, 30)), 'lineweight': 35,
                                              'linetype': 'DASHDOT'})
msp.add_line((0, 0), (0, 50.8), dxfattribs={'layer': 'WALLS'})
msp.add_arc((25.4, 25.4), 12.7, 0, 90, dxfattribs={'color': 1, 'linetype': 'HIDDEN'})
msp.add_circle((50.8, 0), 25.4, dxfattribs={'color': 5, 'linetype': 'CENTER'})
msp.add_point((2.54, 5.08))
msp.add_text('Plan', dxfattribs={'style': 'SANS', 'height': 5.08, 'rotation': 90}).set_pos((25.4, 50.8), align='TOP_RIGHT')
msp.add_mtext('First\\PSecond', dxfattribs={'char_height': 2.54, 'insert': (0, 100)})
msp.add_lwpolyline([(0, 0, 0, 0, 1), (25.4, 0, 0, 0, 0), (25.4, 25.4, 0, 0, 0)], format='xyseb', close=True)
msp.add_polyline2d([(100, 0), (125.4, 0), (125.4, 25.4)])
hatch = msp.add_hatch(color=2)
hatch.paths.add_polyline_path([(0, 0), (10, 0), (10, 10)])
hatch = msp.add_hatch(color=3)
hatch.paths.add_polyline_path([(20, 0), (30, 0), (30, 10)])
msp.add_spline([(0, 0), (10, 10), (20, 0)])
msp.add_ellipse((0, 0), major_axis=(20, 0), ratio=0.5)
msp.add_3dface([(0, 0, 0), (10, 0, 5), (10, 10, 5)])
mesh = msp.add_mesh()
with mesh.edit_data() as data:
    data.vertices = [(0, 0, 0), (1, 0, 0), (1, 1, 1)]
    data.faces = [(0, 1, 2)]
msp.add_linear_dim(base=(0, 30), p1=(0, 0), p2=(30, 0)).render()
doc.saveas('ezdxf-entities.dxf')

# Blocks nested three deep: OUTER inserts MIDDLE, which inserts INNER; model space inserts OUTER
# turned and scaled.
doc = ezdxf.new('R2000')
doc.header['$INSUNITS'] = 1
inner = doc.blocks.new('INNER', base_point=(1, 1))
inner.add_circle((1, 1), 0.5)
middle = doc.blocks.new('MIDDLE')
middle.add_blockref('INNER', (2, 0))
middle.add_line((0, 0), (2, 0))
outer = doc.blocks.new('A-VERY-LONG-BLOCK-NAME')
outer.add_blockref('MIDDLE', (0, 3), dxfattribs={'rotation': 90})
doc.modelspace().add_blockref('A-VERY-LONG-BLOCK-NAME', (10, 10),
                              dxfattribs={'xscale': 2, 'yscale': 2, 'rotation': 45})
doc.modelspace().add_blockref('MIDDLE', (0, 0))
doc.saveas('ezdxf-nested.dxf')

# A block that inserts itself, reached from model space.
doc = ezdxf.new('R2000')
doc.header['$INSUNITS'] = 1
loop = doc.blocks.new('LOOP')
loop.add_line((0, 0), (1, 1))
loop.add_blockref('LOOP', (2, 2))
doc.modelspace().add_blockref('LOOP', (0, 0))
doc.saveas('ezdxf-self-insert.dxf')
