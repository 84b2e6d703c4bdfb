;redcode-nano
;name Clear L
;author Tessaro
;assert CORESIZE==80
; SPL bomber/clear: an SPL line feeds processes into MOV lines and a DJN (or JMP) loop
; that bomb through moving pointers (the stone-and-clear mix of the nano hill).
; Evolved by tessaro (main at 4d20a0e, the build before the new bench) as Evo 5773 of a
; 29-minute run of the nano example as shipped (hillsize 10),
; hill save 1, threads 1, on one core, ended 23:22 UTC 25 Dec 2026 (evolved 23:09:18);
; origin Stone 5603, generation 442. Chosen by an all-positions
; round robin of 190 strong species of six such runs, one per lineage and kind.
mov    @ -3 ,$ 47
add.a  > -4 ,< 23
spl    # -2 ,{ 1
mov    > 17 ,> -2
djn.x  $ 79 ,> -3
end
