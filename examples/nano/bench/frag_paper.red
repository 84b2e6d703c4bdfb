;redcode-nano
;name Fragment Paper
;author Tessaro
;assert CORESIZE==80
; Paper (replicator) from fragments: SPL $2 and SPL #0 start processes that copy the code
; with MOV }-1, }1 and spread it with another SPL.
; Evolved by tessaro (main at 4d20a0e, the build before the new bench) as Evo 6586 of a
; 29-minute run of the nano example as shipped (hillsize 10),
; hill save 1, threads 1, on one core, ended 23:22 UTC 25 Dec 2026 (evolved 23:12:24);
; origin Fragment 6490, generation 204. Chosen by an all-positions
; round robin of 190 strong species of six such runs, one per lineage and kind.
spl    # 0 ,< 57
mov    } -1 ,} 1
spl.ab < 16 ,> 54
mov    > 1 ,> 31
mov    $ 4 ,$ 2
end
