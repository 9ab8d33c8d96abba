# Unity builds: the sources of each target compile a batch at a time, so the
# window framework's headers are parsed once per batch instead of once per
# file (they are most of a unit's compile time).
#
# The batches are written here rather than by CMake's UNITY_BUILD, which
# includes each source by its absolute path: a clone in another folder would
# find none of them in the compiler cache. Ours include each source by its
# path from the source root, and a batch file is rewritten only when its list
# changes.

# Sources compiled on their own: each defines a file-local name (a text-id
# alias, a helper, a fixture) that another file of its target defines too, or
# includes both the grid's and the tree's headers, whose names clash.
set(KT_UNITY_ALONE
  app/main_window.cpp
  app/options_dialog.cpp
  app/project_checks.cpp
  app/project_dialogs.cpp
  editors/fieldbus/canopen_windows.cpp
  editors/fieldbus/devicenet_offsets_window.cpp
  editors/fieldbus/ethernetip_eds_window.cpp
  editors/fieldbus/target_config.cpp
  editors/gateway/mqtt_topics.cpp
  editors/iec_opcua_snmp/iec61850_variables_window.cpp
  editors/iec_opcua_snmp/opcua_client_window.cpp
  editors/mbus/mbus_new_id_dialog.cpp
  editors/mbus/mbus_scan_dialogs.cpp
  editors/mbus/mbus_scan_results.cpp
  editors/mbus/mbus_scan_trees.cpp
  editors/mbus/mbus_vif_tables.cpp
  editors/modbus_bacnet/bacnet_server_window.cpp
  fuzz/entry_points.cpp
  fuzz/stream_entries.cpp
  image/mqtt_section.cpp
  platform/core/serial_ports.cpp
  tests/controls/buttons/face_button_test.cpp
  tests/controls/editors/dropdown_editor_test.cpp
  tests/controls/grid/grid_fixed_mouse_test.cpp
  tests/controls/grid/grid_right_to_left_test.cpp
  tests/controls/grid/parts/esg_combo_test.cpp
  tests/controls/grid/parts/grid_button_test.cpp
  tests/controls/tree/header_stream_test.cpp
  tests/controls/tree/navigation_test.cpp
  tests/controls/tree/settings_test.cpp
  tests/editors/fieldbus/eds_writer_test.cpp
  tests/editors/fieldbus/s7_window_test.cpp
  tests/editors/gateway/project_files_test.cpp
  tests/editors/iec_opcua_snmp/opcua_server_window_test.cpp
  tests/editors/iec_opcua_snmp/snmp_manager_window_test.cpp
  tests/editors/iec_opcua_snmp/snmp_trap_window_test.cpp
  tests/editors/iec_opcua_snmp/tls_known_cert_window_test.cpp
  tests/editors/mbus/network_window_test.cpp
  tests/editors/mbus/scan_tree_probe.cpp
  tests/editors/mbus/scan_window_test.cpp
  tests/editors/mbus/wired_scan_test.cpp
  tests/platform/ui/custom_control_test.cpp
  tests/platform/ui/key_handler_test.cpp
  tests/platform/ui/richedit_test.cpp
)

if(KT_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # In a batch every source is an included file, so GCC would warn of each
  # class that holds a type of its own file's anonymous namespace.
  add_compile_options(-Wno-subobject-linkage)
endif()

function(kt_unity_write target index sources)
  set(text "// ${target}: sources compiled as one unit (cmake/unity.cmake)\n")
  foreach(rel IN LISTS sources)
    string(APPEND text "#include \"${rel}\"\n")
  endforeach()
  set(file ${CMAKE_BINARY_DIR}/unity/${target}_${index}.cpp)
  file(CONFIGURE OUTPUT ${file} CONTENT "${text}" @ONLY)
  target_sources(${target} PRIVATE ${file})
endfunction()

# Batches of KT_UNITY_BATCH sources, in the target's order; the sources in a
# batch stay on the target's list as headers, so they are not compiled twice.
function(kt_unity target)
  get_target_property(srcs ${target} SOURCES)
  set(batchable "")
  foreach(src IN LISTS srcs)
    cmake_path(ABSOLUTE_PATH src BASE_DIRECTORY ${CMAKE_SOURCE_DIR} NORMALIZE OUTPUT_VARIABLE abs)
    cmake_path(RELATIVE_PATH abs BASE_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE rel)
    if(rel MATCHES "\\.cpp$" AND NOT rel MATCHES "^\\.\\." AND NOT rel IN_LIST KT_UNITY_ALONE)
      list(APPEND batchable ${rel})
    endif()
  endforeach()
  list(LENGTH batchable count)
  if(count LESS 2)
    return()
  endif()
  set(batch "")
  set(index 0)
  foreach(rel IN LISTS batchable)
    list(APPEND batch ${rel})
    set_source_files_properties(${CMAKE_SOURCE_DIR}/${rel} PROPERTIES HEADER_FILE_ONLY ON)
    list(LENGTH batch n)
    if(n EQUAL KT_UNITY_BATCH)
      kt_unity_write(${target} ${index} "${batch}")
      set(batch "")
      math(EXPR index "${index} + 1")
    endif()
  endforeach()
  if(batch)
    kt_unity_write(${target} ${index} "${batch}")
  endif()
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
endfunction()

# every library and program of this folder with sources of its own
function(kt_unity_all)
  if(NOT KT_UNITY)
    return()
  endif()
  get_property(targets DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|EXECUTABLE)$")
      kt_unity(${t})
    endif()
  endforeach()
endfunction()
