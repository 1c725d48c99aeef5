// The WebAssembly form's runtime: what the program's C++ asks of its host
// (more memory, an end on a fault) and its functions called with strings
// in and out, in UTF-8 on its heap, as cwrap() of emscripten's runtime
// makes them (the JavaScript form keeps that runtime, inside it).
// Emscripten's runtime was larger than all of the page's own scripts, and
// reading and starting it was a tenth of the page's start. (A variable, as
// VendrasilModuleJavaScript is: the page's tests hold the start, and its
// trace times it.)
var startWebAssembly = function (bytes) {
  var exports;
  function stopped(why) {
    return function () { throw new Error('the program stopped: ' + why); };
  }
  var imports = {
    env: {
      abort: stopped('abort'),
      __cxa_allocate_exception: stopped('an exception'),
      __cxa_throw: stopped('an exception'),
      emscripten_resize_heap: function (size) { return growMemory(exports.memory, size >>> 0) ? 1 : 0; },
    },
  };
  return instantiated(bytes, imports).then(function (instance) {
    exports = instance.exports;
    exports.__wasm_call_ctors();
    return { cwrap: wrapperOf(exports) };
  });
};

// cwrap(name, returns, types): the program's function `name`, called with
// its arguments of `types` ('string' or 'number'), answering `returns`.
// The texts a call takes go, in UTF-8 and each ended by a zero, into a
// space on the program's heap kept for them, or where they do not fit
// there, into memory of their own for as long as the call. (Most texts
// are a few characters of ASCII, which a loop writes and reads sooner
// than the browser's encoder and decoder, as emscripten's runtime does.)
function wrapperOf(exports) {
  var scratchSize = 65536;
  var scratch = exports.malloc(scratchSize);
  var used = 0;
  var own = [];
  var view = new Uint8Array(0);
  function memory() {
    if (view.buffer !== exports.memory.buffer) view = new Uint8Array(exports.memory.buffer);
    return view;
  }
  var encoder = new TextEncoder();
  var decoder = new TextDecoder('utf-8');
  function textAt(address) {
    var bytes = memory();
    var text = '';
    for (var at = address; at < address + 32; ++at) {
      if (bytes[at] === 0) return text;
      if (bytes[at] > 127) break;
      text += String.fromCharCode(bytes[at]);
    }
    return decoder.decode(bytes.subarray(address, bytes.indexOf(0, address)));
  }
  function put(text) {
    var most = text.length * 3 + 1; // UTF-8 takes at most 3 bytes for each UTF-16 unit
    var address = scratch + used;
    if (used + most <= scratchSize) {
      used += most;
    } else {
      address = exports.malloc(most);
      if (!address) throw new Error('the program has no memory for a text of ' + text.length + ' characters');
      own.push(address);
    }
    var bytes = memory();
    for (var i = 0; i < text.length; ++i) {
      var unit = text.charCodeAt(i);
      if (unit > 127) {
        bytes[address + i + encoder.encodeInto(text.slice(i), bytes.subarray(address + i, address + most - 1)).written] = 0;
        return address;
      }
      bytes[address + i] = unit;
    }
    bytes[address + text.length] = 0;
    return address;
  }
  return function (name, returns, types) {
    var wrapped = exports[name];
    return function () {
      var values = [];
      for (var i = 0; i < types.length; ++i) values.push(types[i] === 'string' ? put(arguments[i]) : arguments[i]);
      try {
        var result = wrapped.apply(null, values);
        return returns === 'string' ? textAt(result) : result;
      } finally {
        used = 0;
        while (own.length) exports.free(own.pop());
      }
    };
  };
}

// At least `size` bytes of memory, in 64 KB pages and a fifth more than
// before, up to the 2 GB the program is built for; false where the
// browser gives no more.
function growMemory(memory, size) {
  var page = 65536;
  var limit = 2147483648;
  var before = memory.buffer.byteLength;
  if (size > limit) return false;
  var wanted = Math.min(limit, Math.ceil(Math.max(size, before * 1.2) / page) * page);
  try {
    memory.grow((wanted - before) / page);
    return true;
  } catch (error) {
    return false;
  }
}

// Compiled at once, so that the program starts before the page is first
// drawn, where the browser compiles a module of its size on the page's
// thread (Chrome before 115 does so only up to 4 KB, and is given it to
// compile on its other threads instead).
function instantiated(bytes, imports) {
  try {
    return Promise.resolve(new WebAssembly.Instance(new WebAssembly.Module(bytes), imports));
  } catch (error) {
    if (!(error instanceof RangeError)) return Promise.reject(error);
    return WebAssembly.instantiate(bytes, imports).then(function (made) { return made.instance; });
  }
}
