// Draws the game's icons (a launcher firing a volley into a wall of bricks) as PNG files.
// Usage: node make-icons.mjs OUT_DIR. Deterministic: the same pixels on every run.
import {writeFileSync, mkdirSync} from 'node:fs';
import {deflateSync} from 'node:zlib';
import {join} from 'node:path';

const crcTable = Array.from({length: 256}, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, data) {
  const out = Buffer.alloc(12 + data.length);
  out.writeUInt32BE(data.length, 0);
  out.write(type, 4, 'ascii');
  data.copy(out, 8);
  out.writeUInt32BE(crc32(out.subarray(4, 8 + data.length)), 8 + data.length);
  return out;
}
function png(size, rgba) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header[8] = 8;  // bits per channel
  header[9] = 6;  // RGBA
  const rows = Buffer.alloc(size * (size * 4 + 1));
  for (let y = 0; y < size; ++y) rgba.copy(rows, y * (size * 4 + 1) + 1, y * size * 4, (y + 1) * size * 4);
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', header),
                        chunk('IDAT', deflateSync(rows, {level: 9})), chunk('IEND', Buffer.alloc(0))]);
}

const hex = h => [parseInt(h.slice(1, 3), 16), parseInt(h.slice(3, 5), 16), parseInt(h.slice(5, 7), 16)];
const colors = {
  background: hex('#15172b'), field: hex('#1e2140'), accent: hex('#6ce5e8'), gold: hex('#ffd166'),
  low: hex('#7be495'), mid: hex('#6c8cff'), high: hex('#ff6b81'), text: hex('#f4f5ff'),
};

// Signed distance to a rounded box centred at (cx, cy), in icon units (0..1).
const roundedBox = (x, y, cx, cy, hw, hh, r) => {
  const qx = Math.abs(x - cx) - hw + r, qy = Math.abs(y - cy) - hh + r;
  return Math.hypot(Math.max(qx, 0), Math.max(qy, 0)) + Math.min(Math.max(qx, qy), 0) - r;
};

// The picture in icon units; `inset` shrinks it into the middle (the safe zone of a maskable icon).
function shapes(inset) {
  const s = 1 - 2 * inset, at = v => inset + v * s, len = v => v * s;
  const list = [];
  const bricks = [[0, 0, 'high'], [1, 0, 'mid'], [2, 0, 'high'], [0, 1, 'mid'], [1, 1, 'low'], [2, 1, 'mid'], [0, 2, 'low'], [2, 2, 'low']];
  for (const [col, row, tone] of bricks) {
    list.push({d: (x, y) => roundedBox(x, y, at(0.25 + col * 0.25), at(0.2 + row * 0.15), len(0.105), len(0.06), len(0.025)), color: colors[tone]});
  }
  // The volley: balls rising from the launcher along the aim.
  const from = [0.5, 0.86], to = [0.62, 0.52];
  for (let i = 0; i < 5; ++i) {
    const t = i / 4;
    const bx = from[0] + (to[0] - from[0]) * t, by = from[1] + (to[1] - from[1]) * t;
    list.push({d: (x, y) => Math.hypot(x - at(bx), y - at(by)) - len(0.032), color: colors.accent});
  }
  list.push({d: (x, y) => Math.hypot(x - at(0.5), y - at(0.86)) - len(0.05), color: colors.gold});
  return list;
}

function draw(size, {inset = 0, rounded = true} = {}) {
  const rgba = Buffer.alloc(size * size * 4);
  const list = shapes(inset);
  const samples = 4;  // 4 x 4 samples a pixel: smooth edges
  for (let py = 0; py < size; ++py) {
    for (let px = 0; px < size; ++px) {
      let r = 0, g = 0, b = 0, a = 0;
      for (let sy = 0; sy < samples; ++sy) {
        for (let sx = 0; sx < samples; ++sx) {
          const x = (px + (sx + 0.5) / samples) / size, y = (py + (sy + 0.5) / samples) / size;
          const inside = !rounded || roundedBox(x, y, 0.5, 0.5, 0.5, 0.5, 0.18) <= 0;
          if (!inside) continue;
          let color = roundedBox(x, y, 0.5, 0.5, 0.46 - inset * 0.9, 0.46 - inset * 0.9, 0.14) <= 0 ? colors.field : colors.background;
          for (const shape of list) if (shape.d(x, y) <= 0) color = shape.color;
          r += color[0]; g += color[1]; b += color[2]; a += 255;
        }
      }
      const n = samples * samples, o = (py * size + px) * 4;
      const cover = a / n;
      rgba[o] = cover ? Math.round(r / (a / 255)) : 0;
      rgba[o + 1] = cover ? Math.round(g / (a / 255)) : 0;
      rgba[o + 2] = cover ? Math.round(b / (a / 255)) : 0;
      rgba[o + 3] = Math.round(cover);
    }
  }
  return png(size, rgba);
}

const out = process.argv[2] || '.';
mkdirSync(out, {recursive: true});
writeFileSync(join(out, 'icon-192.png'), draw(192));
writeFileSync(join(out, 'icon-512.png'), draw(512));
writeFileSync(join(out, 'icon-180.png'), draw(180, {rounded: false}));
writeFileSync(join(out, 'icon-maskable-512.png'), draw(512, {inset: 0.1, rounded: false}));
