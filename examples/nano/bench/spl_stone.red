;redcode-nano
;name SPL Stone
;author Tessaro
;assert CORESIZE==80
; Stone (bomber), written by hand: SPL #0 processes drop the DAT of its last
; line every 29 cells while the DJN walks a second pointer backwards.
        spl.b  #0, #0
bomb    mov.i  $3, @3
        add.ab #29, $2
        djn.f  $-2, <-5
        dat.f  #0, #10
end
