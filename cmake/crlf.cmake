# Copies a text file with every line ended by CR LF, as Windows' Notepad
# before Windows 10 needs them:
#   cmake -DINPUT=FILE -DOUTPUT=FILE [-DBOM=ON] -P crlf.cmake
# With BOM, the copy begins with UTF-8's byte-order mark, by which Notepad
# tells UTF-8 from the ANSI code page.
file(READ "${INPUT}" text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
if(BOM)
  string(ASCII 239 187 191 bom)
  set(text "${bom}${text}")
endif()
file(WRITE "${OUTPUT}" "${text}")
