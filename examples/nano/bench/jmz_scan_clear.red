;redcode-nano
;name JMZ Scan Clear
;author Tessaro
;assert CORESIZE==80
; Scanner, written by hand: looks at every third cell for a non-empty one,
; then turns into a forward core clear (SPL #0 / MOV / DJN) from that cell.
; Step 3 and start 5 chosen by a sweep against evolved nano warriors.
scan    add.ab #3, ptr
        jmz.f  scan, @ptr
ptr     spl.b  #0, #5
        mov.i  $2, >ptr
        djn.f  $-1, >ptr
end
