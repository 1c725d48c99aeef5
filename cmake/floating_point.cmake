# How the program's code computes with floating-point numbers, on every CPU
# and with every compiler it is built with. Every figure the window shows
# goes through a chain of steps that each round (a product to double, then a
# sum to double; the cement's two operands to float), and the figures are
# rounded to two decimals: a value at a tie such as 16.545 turns one way or
# the other on the last bit. So each step must be computed as written.
#
# - No contraction: GCC, for C++, fuses a product and a following sum into one
#   fused multiply-add wherever the CPU has one (arm64, loong64), skipping the
#   product's rounding; Clang does so inside an expression. The same input
#   would show other figures on those CPUs.
# - No fast-math rewriting, whatever flags the build is given besides.
# - On 32-bit x86, SSE2 instead of the x87 unit, whose 80-bit intermediates
#   round differently from every other CPU.
# - WebAssembly (the browser edition) needs nothing more: each of its
#   floating-point instructions rounds once, to its own type, and version 1.0
#   has no fused multiply-add for a compiler to contract into. Its toolchain
#   calls its CPU "x86": the SSE2 flags are not for it.
#
# They belong to the calculation, and go with it to every target that links
# it (the window, the page, the tests, fuzzers and benchmarks): an interface
# target the calculation links publicly. Compile options of a target come
# after the flags given to the build, so these win.
set(VENDRASIL_FLOATING_POINT_OPTIONS -fno-fast-math -ffp-contract=off)
if(CMAKE_SIZEOF_VOID_P EQUAL 4 AND CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86|i[3-6]86|X86)$" AND NOT EMSCRIPTEN)
    list(APPEND VENDRASIL_FLOATING_POINT_OPTIONS -msse2 -mfpmath=sse)
endif()
add_library(vendrasil_floating_point INTERFACE)
if(CMAKE_CXX_COMPILER_ID MATCHES "^(GNU|Clang)$")
    target_compile_options(vendrasil_floating_point INTERFACE ${VENDRASIL_FLOATING_POINT_OPTIONS})
else()
    message(WARNING "The floating-point rules are written for GCC and Clang, not ${CMAKE_CXX_COMPILER_ID}: "
        "state them for it, and check the build against the stored table of clicks")
endif()
