;redcode-nano
;name Clear J
;author Tessaro
;assert CORESIZE==80
; SPL bomber/clear: an SPL line feeds processes into MOV lines and a DJN (or JMP) loop
; that bomb through moving pointers (the stone-and-clear mix of the nano hill).
; Evolved by tessaro (main at 4d20a0e, the build before the new bench) as Evo 6067 of a
; 29-minute run of the nano example with hint-sca 4000 and hill rounds 142,
; hill save 1, threads 1, on one core, ended 23:22 UTC 25 Dec 2026 (evolved 23:15:21);
; origin Stone 5632, generation 2116. Chosen by an all-positions
; round robin of 190 strong species of six such runs, one per lineage and kind.
mov    } 41 ,$ 57
spl    # 46 ,< 50
mov    $ -3 ,{ 75
mov.i  * 5 ,{ -2
djn.f  $ -2 ,$ -3
end
