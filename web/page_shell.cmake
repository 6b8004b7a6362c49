# The page's shell with its libraries' script in place of {{{ LIBRARIES }}}:
#   cmake -DSHELL=page_shell.html -DLIBRARIES=page_libraries.js -DOUTPUT=out.html -P page_shell.cmake
file(READ ${SHELL} shell)
file(READ ${LIBRARIES} libraries)
# A "</script" inside the bundle would end the page's script element.
string(REPLACE "</script" "<\\/script" libraries "${libraries}")
string(REPLACE "{{{ LIBRARIES }}}" "<script>\n${libraries}</script>" page "${shell}")
file(WRITE ${OUTPUT} "${page}")
