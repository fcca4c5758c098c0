# The Firebird client library and its object-oriented API headers (firebird/Interface.h).
find_path(FIREBIRD_INCLUDE_DIR firebird/Interface.h PATHS /usr/include /usr/local/include /opt/firebird/include)
find_library(FIREBIRD_CLIENT_LIBRARY NAMES fbclient PATHS /usr/lib/x86_64-linux-gnu /opt/firebird/lib)
if(NOT FIREBIRD_INCLUDE_DIR OR NOT FIREBIRD_CLIENT_LIBRARY)
  message(FATAL_ERROR "Firebird client not found: install firebird-dev (scripts/setup.sh)")
endif()
add_library(Firebird::Client UNKNOWN IMPORTED)
set_target_properties(Firebird::Client PROPERTIES
  IMPORTED_LOCATION "${FIREBIRD_CLIENT_LIBRARY}"
  INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${FIREBIRD_INCLUDE_DIR}")
