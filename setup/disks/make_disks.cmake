# Makes the installation disks of qmap: cmake -DOUT=<folder> -DSETUP=<installer> -DQMAP=<program>
# -DSTRIP=<strip> "-DFILES=<file|file|...>" -P make_disks.cmake
# Disk 1 holds the installer, its script and the files that go into the program's folder as they
# are (the help file, the symbol files); disk 2 holds the program packed in a tar archive, which
# the installer unpacks in the destination with the host's tar.
foreach(var OUT SETUP QMAP FILES)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "make_disks.cmake needs -D${var}=...")
  endif()
endforeach()

string(REPLACE "|" ";" FILES "${FILES}")
set(disk1 ${OUT}/disk1)
set(disk2 ${OUT}/disk2)
file(REMOVE_RECURSE ${disk1} ${disk2} ${OUT}/pack)
file(MAKE_DIRECTORY ${disk1} ${disk2} ${OUT}/pack)

# The program, stripped of its debugging information, packed.
file(COPY ${QMAP} DESTINATION ${OUT}/pack FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
     GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
get_filename_component(program ${QMAP} NAME)
if(STRIP)
  execute_process(COMMAND ${STRIP} --strip-debug ${OUT}/pack/${program})
endif()
file(SIZE ${OUT}/pack/${program} bytes)
execute_process(COMMAND tar -cf ${disk2}/QMAP.TAR ${program} WORKING_DIRECTORY ${OUT}/pack
                RESULT_VARIABLE packed)
if(NOT packed EQUAL 0)
  message(FATAL_ERROR "tar could not pack ${program}")
endif()
file(SIZE ${disk2}/QMAP.TAR archive)
math(EXPR bytes "${bytes} + ${archive}")

set(entries "")
set(n 0)
foreach(f IN LISTS FILES)
  get_filename_component(name ${f} NAME)
  file(COPY ${f} DESTINATION ${disk1})
  file(SIZE ${f} size)
  math(EXPR bytes "${bytes} + ${size}")
  math(EXPR n "${n} + 1")
  string(APPEND entries "file${n}=${name}\n")
endforeach()
file(COPY ${SETUP} DESTINATION ${disk1})
get_filename_component(installer ${SETUP} NAME)
if(STRIP)
  execute_process(COMMAND ${STRIP} --strip-debug ${disk1}/${installer})
endif()
math(EXPR kilobytes "${bytes} / 1024 + 1")

# What both disks say: the last disk's script is read at the end, for the menu group and the
# profile entries.
set(common "[progman]
group=Quillmap
groupfile=quillmap.grp
exec1=${program}
description1=Quillmap

[ini]
app1=Quillmap
var1=Installed
set1=yes
file1=qmap.ini
")

file(WRITE ${disk1}/setup.inf "[Title]
name=Quillmap Setup
nDisks=2
Disk=1

[destination]
destination=c:\\qmap
size=${kilobytes}

[unpacked]
${entries}
${common}")

file(WRITE ${disk2}/setup.inf "[Title]
name=Quillmap Setup
Disk=2

[unpack]
unpack=QMAP.TAR
cmd=tar -xf QMAP.TAR

[packed]
file1=QMAP.TAR

${common}")
file(REMOVE_RECURSE ${OUT}/pack)
