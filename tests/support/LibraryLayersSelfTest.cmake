# The layer check over small trees made here: each breaks one rule in one way and must be
# refused with the file named; a tree that only looks like it breaks them must pass.
# Run as: cmake -DCHECK=<LibraryLayers.cmake> -DWORK=<empty folder> -P LibraryLayersSelfTest.cmake
cmake_minimum_required(VERSION 3.25)

# A tree of three libraries, a computation library in the middle, with one more file in it.
# The lowest library has dialog classes, one derived from another.
function(make_tree file text)
    file(REMOVE_RECURSE ${WORK})
    file(WRITE ${WORK}/CMakeLists.txt "project(Layers)\n"
        "zelvo_library(zelvo_base framework/base)\n"
        "zelvo_library(zelvo_reports tournament/reports zelvo_base)\n"
        "zelvo_library(zelvo_windows tournament/windows zelvo_reports)\n")
    file(WRITE ${WORK}/framework/base/Base.h "#pragma once\n")
    file(WRITE ${WORK}/framework/base/Dialogs.h "#pragma once\nclass EDialog {\n};\n"
        "class DateDialogClass : public EDialog {\n};\nclass RangeDialogClass : public DateDialogClass {\n};\n")
    file(WRITE ${WORK}/tournament/reports/Report.h "#pragma once\n#include \"base/Base.h\"\n")
    file(WRITE ${WORK}/tournament/windows/Window.h "#pragma once\n#include \"reports/Report.h\"\n")
    file(WRITE ${WORK}/tournament/reports/${file} "${text}")
endfunction()

function(run_check result output)
    execute_process(COMMAND ${CMAKE_COMMAND} -DZELVO_SOURCE=${WORK} -DCOMPUTATION_FOLDERS=tournament/reports
                            -P ${CHECK}
                    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
    set(${result} ${code} PARENT_SCOPE)
    set(${output} "${out}${err}" PARENT_SCOPE)
endfunction()

set(failures "")
# One file each, its text in text_<file name without its suffix>.
set(text_Quoted "#include \"windows/Window.h\"\n")
set(text_Angled "#include <windows/Window.h>\n")
set(text_Relative "#include \"../windows/Window.h\"\n")
set(text_SpacedRelative "#  include   \"./../windows/Window.h\"\n")
set(text_PublicDialog "class Picker : public EDialog {\n};\n")
set(text_VirtualDialog "class Picker : public virtual EDialog {\n};\n")
set(text_StructDialog "struct Picker : EDialog {\n};\n")
set(text_SecondBase "class Picker final : public Shown,\n    protected virtual EDialog\n{\n};\n")
set(text_Climbing "#include \"reports/../windows/Window.h\"\n")
set(text_FrameworkDialog "class Picker : public DateDialogClass {\n};\n")
set(text_FartherDialog "struct Picker : RangeDialogClass {\n};\n")
set(text_Attribute "class [[nodiscard]] Picker : public EDialog {\n};\n")
set(text_Aligned "class alignas(16) Picker : public EDialog {\n};\n")
set(text_Alias "using Shown = ::EDialog;\nclass Picker : public Shown {\n};\n")
set(text_Typedef "typedef DateDialogClass Shown;\nstruct Picker : Shown {\n};\n")
foreach(file Quoted.cpp Angled.cpp Relative.cpp SpacedRelative.h PublicDialog.h VirtualDialog.h StructDialog.h
             SecondBase.h Climbing.cpp FrameworkDialog.h FartherDialog.h Attribute.h Aligned.h Alias.h Typedef.h)
    get_filename_component(stem ${file} NAME_WE)
    make_tree(${file} "${text_${stem}}")
    run_check(code out)
    if(code EQUAL 0 OR NOT out MATCHES "tournament/reports/${file}")
        list(APPEND failures "${file} was not refused: ${out}")
    endif()
endforeach()

# Includes of the library's own folder, of one below it (also climbing back into it) and of
# the system; a dialog held, named in a function, in a comment or in a container's alias,
# or a base that only begins with the name.
make_tree(Sound.h "#pragma once\n#include \"../reports/Report.h\"\n#include \"base/Base.h\"\n"
                  "#include \"reports/../reports/Report.h\"\n#include \"base/../base/Base.h\"\n"
                  "#include <vector>\n#include <QtCore/QString>\nclass EDialog;\n"
                  "class Holder : public Shown {\n    EDialog* dialog;\n    void Show(EDialog& d);\n};\n"
                  "struct Item : EDialogItem {\n};\n// Not a class Asked : public EDialog { here.\n"
                  "using Dialogs = std::vector<DateDialogClass*>;\nclass Kept : public Dialogs {\n};\n")
run_check(code out)
if(NOT code EQUAL 0)
    list(APPEND failures "a sound tree was refused: ${out}")
endif()
file(REMOVE_RECURSE ${WORK})

if(failures)
    list(JOIN failures "\n" text)
    message(FATAL_ERROR "The layer check let a fault pass or refused a sound tree:\n${text}")
endif()
message(STATUS "The layer check refuses every planted fault and passes the sound tree")
