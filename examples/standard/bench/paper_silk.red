;redcode-standard
;name Silk Three
;author Tessaro
;assert CORESIZE==8000
; silk-style paper: eight processes run three stages of a two-line body; in each stage
; the SPL sends all eight processes to the place the next copy goes and the MOV.I
; copies the warrior there one line per process, so three copies 3620, 1870 and 5290
; cells away start at once; then each process throws two DAT bombs and runs into a DAT.
        org    start
start   spl.b  $1, $0
        spl.b  $1, $0
        spl.b  $1, $0
s1      spl.b  @0, >3620
        mov.i  }s1, >s1
s2      spl.b  @0, >1870
        mov.i  }s2, >s2
s3      spl.b  @0, >5290
        mov.i  }s3, >s3
        mov.i  bomb, >2345
        mov.i  bomb, }4412
bomb    dat.f  >2667, >5334
        end
