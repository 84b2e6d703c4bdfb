;redcode-nano
;name Pure Bomber
;author Tessaro
;assert CORESIZE==80
; Bomber from pure random code: SPL processes run MOV lines through indirect pointers
; and a DJN loop.
; Evolved by tessaro (main at 4d20a0e, the build before the new bench) as Evo 8459 of a
; 29-minute run of the nano example with Mutation 0 (no soup) and hillsize 15,
; hill save 1, threads 1, on one core, ended 23:22 UTC 25 Dec 2026 (evolved 23:02:15);
; origin Pure 8459, generation 0. Chosen by an all-positions
; round robin of 190 strong species of six such runs, one per lineage and kind.
mov.i  @ -22 ,@ -33
spl.b  # -9 ,} -5
mov.i  < 35 ,{ -15
djn.b  # 0 ,< -1
dat.f  > -40 ,{ -33
end
