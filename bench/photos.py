#!/usr/bin/env python3
# Writes a photograph-like picture for the picture benchmarks: smooth colour gradients with
# grain (noise) over them, as a camera gives, in a PNG or (through libjpeg-turbo's cjpeg) a
# JPEG of quality 90. A fixed seed makes the same file every time.
#
#   bench/photos.py png WIDTH HEIGHT GRAIN OUT.png
#   bench/photos.py jpeg WIDTH HEIGHT GRAIN OUT.jpg
#   bench/photos.py progressive WIDTH HEIGHT GRAIN OUT.jpg    (a progressive JPEG)
#   bench/photos.py flat WIDTH HEIGHT 0 OUT.png               (one colour, as an empty scan)
#
# GRAIN is the noise's amplitude (0 to 64): 0 gives a picture that deflates to little, as
# a scan or a drawing does; a photograph's grain keeps a PNG large.
import random
import struct
import subprocess
import sys
import zlib


def rows(width, height, grain):
    rng = random.Random(67)
    span = 255 - grain
    # Each channel is a gradient across the picture (the three a third of a turn apart) that
    # drifts down it, plus grain; the sums stay below 256, so adding a row of grain to a row
    # of gradient as big integers never carries from one byte into the next.
    across = bytes((x * 256 // max(width, 1) + c * 85) % 256 for x in range(width) for c in range(3))
    keep = bytes(v % (grain + 1) for v in range(256))
    for y in range(height):
        shift = y * 256 // max(height, 1)
        line = across.translate(bytes(((v + shift) % 256) * span // 255 for v in range(256)))
        if grain:
            noise = rng.randbytes(width * 3).translate(keep)
            line = (int.from_bytes(line, 'big') + int.from_bytes(noise, 'big')).to_bytes(width * 3, 'big')
        yield line


def chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)


def write_png(path, width, height, grain):
    packer = zlib.compressobj(6)
    idat = b''.join(packer.compress(b'\0' + line) for line in rows(width, height, grain)) + packer.flush()
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0)) +
                chunk(b'IDAT', idat) + chunk(b'IEND', b''))


def write_flat_png(path, width, height):
    # Each row after the first is "as the row above" (filter Up: zeros), so 16000 x 16000
    # pixels deflate to under a MB.
    packer = zlib.compressobj(9)
    up = b'\2' + bytes(width * 3)
    idat = packer.compress(b'\0' + bytes((30, 120, 200)) * width) + b''.join(
        packer.compress(up) for _ in range(height - 1)) + packer.flush()
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0)) +
                chunk(b'IDAT', idat) + chunk(b'IEND', b''))


def write_jpeg(path, width, height, grain, progressive=False):
    ppm = b'P6\n%d %d\n255\n' % (width, height) + b''.join(rows(width, height, grain))
    subprocess.run(['cjpeg', '-quality', '90'] + (['-progressive'] if progressive else []) + ['-outfile', path],
                   input=ppm, check=True)


kind, width, height, grain, out = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4]), sys.argv[5]
if kind == 'png':
    write_png(out, width, height, grain)
elif kind == 'flat':
    write_flat_png(out, width, height)
else:
    write_jpeg(out, width, height, grain, kind == 'progressive')
