# Turns the list of operators into the rows of a C++ table: cmake -D INPUT=<tsv> -D OUTPUT=<inc> -P <this file>

file(READ ${INPUT} text)
string(FIND "${text}" "\n" end_of_heading)
string(SUBSTRING "${text}" ${end_of_heading} -1 rows)
string(REGEX REPLACE "([0-9]+)\t([^\t\n]+)\t([^\t\n]+)" "{\\1, R\"|(\\2)|\", \"\\3\"}," rows "${rows}")
file(WRITE ${OUTPUT} "// Generated from operators.tsv.${rows}")
