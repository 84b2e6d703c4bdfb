;redcode-nano
;name MOV Stone
;author Tessaro
;assert CORESIZE==80
; Stone: one process runs a MOV / DJN loop bombing through moving pointers (no SPL).
; Evolved by tessaro (main at 4d20a0e, the build before the new bench) as Evo 8858 of a
; 29-minute run of the nano example as shipped (hillsize 10),
; hill save 1, threads 1, on one core, ended 23:22 UTC 25 Dec 2026 (evolved 23:19:24);
; origin Stone 8761, generation 209. Chosen by an all-positions
; round robin of 190 strong species of six such runs, one per lineage and kind.
mov.i  $ 74 ,$ 29
mov    } 53 ,< 75
mov    < -2 ,{ -1
djn.x  $ -2 ,{ -2
mov    $ -2 ,{ 2
end
