;redcode
;name chains \
\
;author x
  spl 0, \
\
  >1 ;\

  mov.i \
  -1, \
  }1 ;\