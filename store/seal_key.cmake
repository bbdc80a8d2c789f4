# The sealed files' built-in key material. A distributor may set their own values; files written
# with other values cannot be opened and are moved aside on start.
set(VOSTREL_SEAL_SEEDS "cb902f5f15e313402708f949bf8bd856c01409bd680815276ff1de6dc3364e57"
    CACHE STRING "32-byte seed table of the sealed-file key, as 64 hexadecimal digits")
set(VOSTREL_SEAL_LABEL "766f737472656c2d73617665732d7631"
    CACHE STRING "16-byte context label of the sealed-file key, as 32 hexadecimal digits")
mark_as_advanced(VOSTREL_SEAL_SEEDS VOSTREL_SEAL_LABEL)

# Turns hexadecimal text of `bytes` bytes into a C initialiser list "0x..,0x..".
function(vostrel_hex_bytes out hex bytes name)
  math(EXPR digits "${bytes} * 2")
  if(NOT hex MATCHES "^[0-9a-fA-F]+$")
    message(FATAL_ERROR "${name} must be hexadecimal digits only")
  endif()
  string(LENGTH "${hex}" len)
  if(NOT len EQUAL digits)
    message(FATAL_ERROR "${name} must be exactly ${digits} hexadecimal digits")
  endif()
  string(REGEX REPLACE "([0-9a-fA-F][0-9a-fA-F])" "0x\\1," list "${hex}")
  string(REGEX REPLACE ",$" "" list "${list}")
  set(${out} "${list}" PARENT_SCOPE)
endfunction()

vostrel_hex_bytes(VOSTREL_SEAL_SEEDS_BYTES "${VOSTREL_SEAL_SEEDS}" 32 VOSTREL_SEAL_SEEDS)
vostrel_hex_bytes(VOSTREL_SEAL_LABEL_BYTES "${VOSTREL_SEAL_LABEL}" 16 VOSTREL_SEAL_LABEL)
