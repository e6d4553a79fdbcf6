# Lays out the distribution set: README.1ST, CALC.ELP, SETUP.EXE, TIVADEX.EXE.
file(MAKE_DIRECTORY ${DST})
file(COPY_FILE ${DATA}/README.1ST ${DST}/README.1ST)
if(EXISTS ${DATA}/CALC.ELP)
  file(COPY_FILE ${DATA}/CALC.ELP ${DST}/CALC.ELP)
else()
  message(WARNING "data/CALC.ELP does not exist yet: the distribution set has no help file")
endif()
# file(COPY) keeps the permission bits of the programs.
foreach(pair "${SETUP}|SETUP.EXE" "${TIVADEX}|TIVADEX.EXE")
  string(REPLACE "|" ";" parts "${pair}")
  list(GET parts 0 from)
  list(GET parts 1 to)
  file(COPY_FILE ${from} ${DST}/${to})
  file(CHMOD ${DST}/${to} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
       GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endforeach()
