;redcode-nano
;name JMZ Bomber
;author Tessaro
;assert CORESIZE==80
; SPL bomber with a JMZ: SPL processes run a MOV and a DJN through moving pointers;
; the JMZ behind them bombs-and-tests another pointer.
; Evolved by tessaro (main at 4d20a0e, the build before the new bench) as Evo 9734 of a
; 29-minute run of the nano example with hint-sto 4000 and hint-pur 200,
; hill save 1, threads 1, on one core, ended 23:22 UTC 25 Dec 2026 (evolved 23:14:39);
; origin Stone 9634, generation 133. Chosen by an all-positions
; round robin of 190 strong species of six such runs, one per lineage and kind.
spl    # 1 ,@ 1
mov    $ 10 ,{ 2
djn.f  @ -2 ,{ 1
jmz    } 60 ,* 3
mov.i  > 21 ,< 55
end
