;redcode-nano
;name Clear A
;author Tessaro
;assert CORESIZE==80
; SPL bomber/clear: an SPL line feeds processes into MOV lines and a DJN (or JMP) loop
; that bomb through moving pointers (the stone-and-clear mix of the nano hill).
; Evolved by tessaro (main at 4d20a0e, the build before the new bench) as Evo 5425 of a
; 29-minute run of the nano example with hillsize 15 and hint-pap 4000,
; hill save 1, threads 1, on one core, ended 23:22 UTC 25 Dec 2026 (evolved 23:15:19);
; origin Stone 4933, generation 6243. Chosen by an all-positions
; round robin of 190 strong species of six such runs, one per lineage and kind.
spl    # 64 ,> 38
mov    $ -5 ,{ 0
mov.i  * 69 ,{ -2
djn.x  $ -1 ,$ -3
mov.x  @ 64 ,} 70
end
