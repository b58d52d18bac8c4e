# The SQL files of db/ travel inside the program, so the data tool and the tests never depend on
# where the source tree is. Read at configure time; editing or adding a file configures again.

# The raw-string literal of a file's text (the file must not hold the delimiter).
function(sql_literal input out_var)
  file(READ ${input} content)
  string(FIND "${content}" ")EMBED\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${input} holds the text )EMBED\" that ends the embedded text")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${input})
  set(${out_var} "R\"EMBED(${content})EMBED\"" PARENT_SCOPE)
endfunction()

# The numbered files of a folder (NNN-<name>.sql) in number order, as C++ initialisers
# {number, "name", text}. Their numbers go to <numbers_var>.
function(sql_series folder entries_var numbers_var)
  file(GLOB files CONFIGURE_DEPENDS ${folder}/*.sql)
  list(SORT files)
  set(entries "")
  set(numbers "")
  foreach(path ${files})
    get_filename_component(name ${path} NAME_WE)
    get_filename_component(file ${path} NAME)
    if(NOT file MATCHES "^([0-9][0-9][0-9])-[A-Za-z0-9_-]+\\.sql$")
      message(FATAL_ERROR "${path}: the name must be NNN-<name>.sql")
    endif()
    math(EXPR number "${CMAKE_MATCH_1}") # no leading zeros
    if(number LESS 2)
      message(FATAL_ERROR "${path}: version 1 is db/schema.sql; migrations start at 002")
    endif()
    if(number IN_LIST numbers)
      message(FATAL_ERROR "${path}: another file of ${folder} has the number ${number}")
    endif()
    list(APPEND numbers ${number})
    sql_literal(${path} text)
    string(APPEND entries "    {${number}, \"${name}\", ${text}},\n")
  endforeach()
  set(${entries_var} "${entries}" PARENT_SCOPE)
  set(${numbers_var} "${numbers}" PARENT_SCOPE)
endfunction()

# Writes <output>: kSchemaSql, kDemoSql, Migrations() and DemoFiles() (common/datafile.h).
function(embed_sql_files db_dir output)
  sql_literal(${db_dir}/schema.sql schema)
  sql_literal(${db_dir}/demo.sql demo)
  sql_series(${db_dir}/migrations migrations migration_numbers)
  sql_series(${db_dir}/demo demo_files demo_numbers)
  foreach(number ${demo_numbers})
    if(NOT number IN_LIST migration_numbers)
      message(FATAL_ERROR "db/demo: the demo file number ${number} has no migration")
    endif()
  endforeach()
  file(WRITE ${output}.tmp
       "// Generated from ${db_dir} by cmake/EmbedSql.cmake.\n"
       "#include \"common/datafile.h\"\n\n"
       "extern const char* const kSchemaSql;\n"
       "extern const char* const kDemoSql;\n"
       "const char* const kSchemaSql = ${schema};\n"
       "const char* const kDemoSql = ${demo};\n\n"
       "const std::vector<SqlFile>& Migrations() {\n"
       "    static const std::vector<SqlFile> files = {\n${migrations}    };\n"
       "    return files;\n}\n\n"
       "const std::vector<SqlFile>& DemoFiles() {\n"
       "    static const std::vector<SqlFile> files = {\n${demo_files}    };\n"
       "    return files;\n}\n")
  file(COPY_FILE ${output}.tmp ${output} ONLY_IF_DIFFERENT)
endfunction()

# Writes <output>: the constant <symbol> holding the text of <input> (a data file of db/ that is
# not SQL, such as the edition data).
function(embed_text_file input symbol output)
  sql_literal(${input} text)
  file(WRITE ${output}.tmp
       "// Generated from ${input} by cmake/EmbedSql.cmake.\n"
       "extern const char* const ${symbol};\n"
       "const char* const ${symbol} = ${text};\n")
  file(COPY_FILE ${output}.tmp ${output} ONLY_IF_DIFFERENT)
endfunction()
