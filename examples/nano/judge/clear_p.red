;redcode-nano
;name Clear P
;author Tessaro
;assert CORESIZE==80
; SPL bomber/clear: an SPL line feeds processes into MOV lines and a DJN (or JMP) loop
; that bomb through moving pointers (the stone-and-clear mix of the nano hill).
; Evolved by tessaro (main at 4d20a0e, the build before the new bench) as Evo 5181 of a
; 29-minute run of the nano example with hillsize 20,
; hill save 1, threads 1, on one core, ended 23:22 UTC 25 Dec 2026 (evolved 23:19:03);
; origin Stone 4988, generation 1688. Chosen by an all-positions
; round robin of 190 strong species of six such runs, one per lineage and kind.
mov.i  > 49 ,$ 61
spl.b  # 52 ,> 3
mov    $ -3 ,> 2
djn.f  $ 79 ,> 1
spl.f  * 5 ,$ 3
end
