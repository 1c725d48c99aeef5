# cmake -DIN=FILE.xz -DOUT=FILE -P decompress.cmake: FILE.xz decompressed into FILE.
find_program(XZ xz REQUIRED)
execute_process(COMMAND ${XZ} -dc ${IN} OUTPUT_FILE ${OUT}.part COMMAND_ERROR_IS_FATAL ANY)
file(RENAME ${OUT}.part ${OUT})
