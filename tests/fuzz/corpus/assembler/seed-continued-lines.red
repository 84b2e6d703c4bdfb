;redcode-94
;name Continued Lines
;author tessaro
;params -r 1 -s 8000 -c 80000 -p 8000 -l 100 -d 100 -F 100
;assert CORESIZE==8000
; a header comment that goes on \
;name swallowed with it, so the name stays
; a line ending in a backslash takes in the next one, comment or not
        spl     1           ;\
        mov     1, 1
        mov     2, 2        ;\
        mov     3, 3        ;\
        mov     4, 4
        mov.i   #1, \
                2
loop    djn     loop, #\
\
3
        add.ab  #5, 5       ;\

        sub.ab  #6, 6       ;\ 
        dat     0, 0
        jmp     0
        end
