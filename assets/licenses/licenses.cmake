# The licences of what the program links and ships: components.json is the one list. The build
# fills in the versions it knows and copies the list and every licence text it names into
# data/licenses/, where the licences screen reads them.
set(CORVESSA_LICENSE_SOURCE ${CMAKE_CURRENT_LIST_DIR})
set(MATERIAL_ICONS_VERSION "")
if(EXISTS ${PROJECT_SOURCE_DIR}/node_modules/material-icons/package.json)
  file(READ ${PROJECT_SOURCE_DIR}/node_modules/material-icons/package.json icons_package)
  string(JSON MATERIAL_ICONS_VERSION GET ${icons_package} version)
endif()
configure_file(${CORVESSA_LICENSE_SOURCE}/components.json ${CORVESSA_DATA_DIR}/licenses/components.json @ONLY)

file(READ ${CORVESSA_LICENSE_SOURCE}/components.json license_list)
string(JSON component_count LENGTH ${license_list} components)
math(EXPR last "${component_count} - 1")
foreach(i RANGE ${last})
  string(JSON file_count LENGTH ${license_list} components ${i} files)
  if(file_count GREATER 0)
    math(EXPR last_file "${file_count} - 1")
    foreach(j RANGE ${last_file})
      string(JSON name GET ${license_list} components ${i} files ${j})
      configure_file(${CORVESSA_LICENSE_SOURCE}/${name} ${CORVESSA_DATA_DIR}/licenses/${name} COPYONLY)
    endforeach()
  endif()
endforeach()
