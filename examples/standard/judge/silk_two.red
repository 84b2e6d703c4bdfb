;redcode-standard
;name Two Step Silk
;author Tessaro
;assert CORESIZE==8000
; silk-style paper: eight processes, two copy stages (2385 and 5127 cells away), each a
; SPL that sends the processes to the new place and a MOV.I that copies one line per
; process; the processes then throw three DAT bombs before they run out.
        org    start
start   spl.b  $1, $0
        spl.b  $1, $0
        spl.b  $1, $0
s1      spl.b  @0, >2385
        mov.i  }s1, >s1
s2      spl.b  @0, >5127
        mov.i  }s2, >s2
        mov.i  bomb, >1003
        mov.i  bomb, }3777
        mov.i  bomb, <6105
bomb    dat.f  >1, >1
        end
