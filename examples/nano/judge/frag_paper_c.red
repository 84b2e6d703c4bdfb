;redcode-nano
;name Fragment Paper C
;author Tessaro
;assert CORESIZE==80
; Paper (replicator) from fragments: SPL $2 and SPL #0 start processes that copy the code
; with MOV }-1, }1 and spread it with another SPL.
; Evolved by tessaro (main at 4d20a0e, the build before the new bench) as Evo 13663 of a
; 29-minute run of the nano example with Mutation 0 (no soup) and hillsize 15,
; hill save 1, threads 1, on one core, ended 23:22 UTC 25 Dec 2026 (evolved 23:12:17);
; origin Fragment 13663, generation 0. Chosen by an all-positions
; round robin of 190 strong species of six such runs, one per lineage and kind.
spl.b  $ 2 ,{ -34
spl.b  # 0 ,< 29
mov.i  } -1 ,} 1
spl.b  < 14 ,> 28
dat.f  $ 0 ,$ 0
end
