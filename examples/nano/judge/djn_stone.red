;redcode-nano
;name DJN Stone
;author Tessaro
;assert CORESIZE==80
; Stone: one process runs a MOV / DJN loop bombing through moving pointers (no SPL).
; Evolved by tessaro (main at 4d20a0e, the build before the new bench) as Evo 5371 of a
; 29-minute run of the nano example with hint-sto 4000 and hint-pur 200,
; hill save 1, threads 1, on one core, ended 23:22 UTC 25 Dec 2026 (evolved 23:04:26);
; origin Stone 5124, generation 337. Chosen by an all-positions
; round robin of 190 strong species of six such runs, one per lineage and kind.
mov.x  < 66 ,< 33
mov    $ 2 ,{ 3
djn.f  $ -1 ,@ 3
dat    { 76 ,{ 73
mov.x  > 69 ,$ 1
end
