# The Fennik family (XML pages for the mobile application): part of qvconvert.
target_sources(qvconvert PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/fennikxml.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fennikproject.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fennikpage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fennikcontrol.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fennikkinds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fennikflash.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fennikregistration.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fennikthemepacker.cpp)
target_link_libraries(qvconvert PRIVATE qv_xml)
