// Reads the PNG screenshots Chromium takes (8-bit RGB or RGBA, not interlaced) into RGBA pixels.
import {inflateSync} from 'node:zlib';

export function decodePng(buffer) {
  let offset = 8;
  let width = 0, height = 0, channels = 0;
  const data = [];
  while (offset < buffer.length) {
    const length = buffer.readUInt32BE(offset);
    const type = buffer.toString('ascii', offset + 4, offset + 8);
    const body = buffer.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0) throw new Error('png: only 8-bit, non-interlaced pictures');
      channels = {2: 3, 6: 4}[body[9]];
      if (!channels) throw new Error('png: only RGB and RGBA pictures');
    } else if (type === 'IDAT') {
      data.push(body);
    } else if (type === 'IEND') {
      break;
    }
    offset += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? rows[y * stride + x - channels] : 0;
      const b = y > 0 ? rows[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? rows[(y - 1) * stride + x - channels] : 0;
      let value = line[x];
      if (filter === 1) value += a;
      else if (filter === 2) value += b;
      else if (filter === 3) value += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        value += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      rows[y * stride + x] = value & 0xff;
    }
  }
  const rgba = Buffer.alloc(width * height * 4);
  for (let i = 0; i < width * height; ++i) {
    rgba[i * 4] = rows[i * channels];
    rgba[i * 4 + 1] = rows[i * channels + 1];
    rgba[i * 4 + 2] = rows[i * channels + 2];
    rgba[i * 4 + 3] = channels === 4 ? rows[i * channels + 3] : 255;
  }
  return {width, height, rgba};
}

// The share of pixels whose colour differs by more than `tolerance` in some channel.
export function changedShare(a, b, tolerance = 24) {
  if (a.width !== b.width || a.height !== b.height) return 1;
  let changed = 0;
  for (let i = 0; i < a.width * a.height; ++i) {
    const o = i * 4;
    if (Math.abs(a.rgba[o] - b.rgba[o]) > tolerance || Math.abs(a.rgba[o + 1] - b.rgba[o + 1]) > tolerance ||
        Math.abs(a.rgba[o + 2] - b.rgba[o + 2]) > tolerance)
      ++changed;
  }
  return changed / (a.width * a.height);
}

// The share of pixels within `tolerance` of the colour [r, g, b].
export function colourShare(picture, [r, g, b], tolerance = 16) {
  let near = 0;
  const n = picture.width * picture.height;
  for (let i = 0; i < n; ++i) {
    const o = i * 4;
    if (Math.abs(picture.rgba[o] - r) <= tolerance && Math.abs(picture.rgba[o + 1] - g) <= tolerance &&
        Math.abs(picture.rgba[o + 2] - b) <= tolerance)
      ++near;
  }
  return near / n;
}
