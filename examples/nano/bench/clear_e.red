;redcode-nano
;name Clear E
;author Tessaro
;assert CORESIZE==80
; SPL bomber/clear: an SPL line feeds processes into MOV lines and a DJN (or JMP) loop
; that bomb through moving pointers (the stone-and-clear mix of the nano hill).
; Evolved by tessaro (main at 4d20a0e, the build before the new bench) as Evo 5920 of a
; 29-minute run of the nano example as shipped (hillsize 10),
; hill save 1, threads 1, on one core, ended 23:22 UTC 25 Dec 2026 (evolved 23:09:44);
; origin Stone 5833, generation 218. Chosen by an all-positions
; round robin of 190 strong species of six such runs, one per lineage and kind.
spl    # 44 ,{ 1
mov    > 61 ,{ -2
mov    < 22 ,{ -1
jmp    $ -2 ,{ -2
spl.x  $ 14 ,$ 66
end
