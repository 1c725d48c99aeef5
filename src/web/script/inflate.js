// What the page carries deflated (its WebAssembly, the module's JavaScript
// form, the guide), made whole again where the browser has no inflater of
// its own: raw DEFLATE (RFC 1951), as zopfli writes it when the page is made. Codes are read through a table of
// every value of the longest code's width, one look-up a symbol.
var inflateTables = {
  lengthBase: [3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163,
    195, 227, 258],
  lengthExtra: [0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0],
  distanceBase: [1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193, 257, 385, 513, 769, 1025, 1537, 2049,
    3073, 4097, 6145, 8193, 12289, 16385, 24577],
  distanceExtra: [0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13],
  // The order the code lengths' code lengths come in.
  order: [16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15],
};

// A canonical Huffman code from its lengths: for each value of `width` bits
// as read (first bit lowest), the symbol and its code's length.
function huffmanCode(lengths) {
  var width = 0;
  var counts = new Int32Array(16);
  var next = new Int32Array(16);
  var i;
  for (i = 0; i < lengths.length; ++i) {
    counts[lengths[i]]++;
    width = Math.max(width, lengths[i]);
  }
  counts[0] = 0;
  for (var bits = 1, code = 0; bits < 16; ++bits) {
    code = (code + counts[bits - 1]) << 1;
    next[bits] = code;
  }
  var table = new Int32Array(1 << width);
  for (i = 0; i < lengths.length; ++i) {
    var length = lengths[i];
    if (!length) continue;
    var value = next[length]++;
    var reversed = 0;
    for (var b = 0; b < length; ++b) reversed |= ((value >> b) & 1) << (length - 1 - b);
    for (var fill = reversed; fill < table.length; fill += 1 << length) table[fill] = (i << 4) | length;
  }
  return { table: table, width: width };
}

function fixedCodes() {
  var lengths = new Uint8Array(288);
  for (var i = 0; i < 288; ++i) lengths[i] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
  var distances = new Uint8Array(30);
  distances.fill(5);
  return { literals: huffmanCode(lengths), distances: huffmanCode(distances) };
}

function Inflater(input) {
  this.input = input;
  this.at = 0;
  this.held = 0; // bits read and not yet taken, the first lowest
  this.count = 0;
  this.output = new Uint8Array(input.length * 3 + 1024);
  this.size = 0;
}

// At least `n` bits held.
Inflater.prototype.need = function (n) {
  while (this.count < n) {
    this.held |= (this.input[this.at++] | 0) << this.count;
    this.count += 8;
  }
};

Inflater.prototype.bits = function (n) {
  this.need(n);
  var value = this.held & ((1 << n) - 1);
  this.held >>>= n;
  this.count -= n;
  return value;
};

Inflater.prototype.symbol = function (code) {
  this.need(code.width);
  var entry = code.table[this.held & ((1 << code.width) - 1)];
  var length = entry & 15;
  if (!length) throw new Error('inflate: no such code');
  this.held >>>= length;
  this.count -= length;
  return entry >> 4;
};

Inflater.prototype.room = function (n) {
  if (this.size + n <= this.output.length) return;
  var bigger = new Uint8Array(Math.max(this.output.length * 2, this.size + n));
  bigger.set(this.output.subarray(0, this.size));
  this.output = bigger;
};

// A stored block: from the next whole byte, its length, its length's
// complement, and its bytes.
Inflater.prototype.stored = function () {
  this.at -= this.count >> 3;
  this.held = 0;
  this.count = 0;
  var length = this.input[this.at] | (this.input[this.at + 1] << 8);
  this.at += 4;
  this.room(length);
  this.output.set(this.input.subarray(this.at, this.at + length), this.size);
  this.size += length;
  this.at += length;
};

Inflater.prototype.dynamicCodes = function () {
  var literals = this.bits(5) + 257;
  var distances = this.bits(5) + 1;
  var lengthCodes = this.bits(4) + 4;
  var codeLengths = new Uint8Array(19);
  for (var i = 0; i < lengthCodes; ++i) codeLengths[inflateTables.order[i]] = this.bits(3);
  var lengthCode = huffmanCode(codeLengths);
  var lengths = new Uint8Array(literals + distances);
  for (var at = 0; at < lengths.length;) {
    var symbol = this.symbol(lengthCode);
    if (symbol < 16) {
      lengths[at++] = symbol;
      continue;
    }
    var value = symbol === 16 ? lengths[at - 1] : 0;
    var repeat = symbol === 16 ? 3 + this.bits(2) : symbol === 17 ? 3 + this.bits(3) : 11 + this.bits(7);
    while (repeat-- > 0) lengths[at++] = value;
  }
  return { literals: huffmanCode(lengths.subarray(0, literals)), distances: huffmanCode(lengths.subarray(literals)) };
};

// A block of codes, up to its end code. (Where the browser has no inflater
// of its own, and only there, this loop makes every byte.)
Inflater.prototype.compressed = function (codes) {
  var t = inflateTables;
  for (;;) {
    var symbol = this.symbol(codes.literals);
    if (symbol < 256) {
      this.room(1);
      this.output[this.size++] = symbol;
      continue;
    }
    if (symbol === 256) return;
    symbol -= 257;
    var length = t.lengthBase[symbol] + this.bits(t.lengthExtra[symbol]);
    var code = this.symbol(codes.distances);
    var distance = t.distanceBase[code] + this.bits(t.distanceExtra[code]);
    if (distance > this.size) throw new Error('inflate: too far back');
    this.room(length);
    var output = this.output;
    var size = this.size;
    for (var from = size - distance, end = size + length; size < end;) output[size++] = output[from++];
    this.size = size;
  }
};

// The bytes `input` (a Uint8Array) inflates to.
function inflate(input) {
  var inflater = new Inflater(input);
  var last;
  do {
    last = inflater.bits(1);
    var type = inflater.bits(2);
    if (type === 0) inflater.stored();
    else if (type === 1) inflater.compressed(fixedCodes());
    else if (type === 2) inflater.compressed(inflater.dynamicCodes());
    else throw new Error('inflate: no such block');
  } while (!last);
  return inflater.output.subarray(0, inflater.size);
}

// The bytes a page's element holds in base64.
function carriedBytesOf(id) {
  var text = document.getElementById(id).textContent;
  if (typeof Uint8Array.fromBase64 === 'function') return Uint8Array.fromBase64(text);
  var binary = atob(text);
  var bytes = new Uint8Array(binary.length);
  for (var i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

// The browser's own inflater, where it has one for raw DEFLATE: several
// times quicker than inflate() above, whose first run is cold.
function nativelyInflated(deflated) {
  var stream = new DecompressionStream('deflate-raw');
  var writer = stream.writable.getWriter();
  writer.write(deflated);
  writer.close();
  var reader = stream.readable.getReader();
  var chunks = [];
  var size = 0;
  function readOn() {
    return reader.read().then(function (read) {
      if (read.done) return joined(chunks, size);
      chunks.push(read.value);
      size += read.value.length;
      return readOn();
    });
  }
  return readOn();
}

function joined(chunks, size) {
  if (chunks.length === 1) return chunks[0];
  var bytes = new Uint8Array(size);
  for (var i = 0, at = 0; i < chunks.length; at += chunks[i].length, ++i) bytes.set(chunks[i], at);
  return bytes;
}

// The bytes a page's element holds in base64, deflated, promised.
function inflatedBytesOf(id) {
  var deflated = carriedBytesOf(id);
  var native;
  try {
    native = nativelyInflated(deflated);
  } catch (error) {
    // No DecompressionStream, or one without raw DEFLATE (Chrome before 103).
    return Promise.resolve(deflated).then(inflate);
  }
  return native;
}

function inflatedTextOf(id) {
  return inflatedBytesOf(id).then(function (bytes) { return new TextDecoder('utf-8').decode(bytes); });
}
