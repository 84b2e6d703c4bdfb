;redcode-nano
;name Clear N
;author Tessaro
;assert CORESIZE==80
; SPL bomber/clear: an SPL line feeds processes into MOV lines and a DJN (or JMP) loop
; that bomb through moving pointers (the stone-and-clear mix of the nano hill).
; Evolved by tessaro (main at 4d20a0e, the build before the new bench) as Evo 5932 of a
; 29-minute run of the nano example as shipped (hillsize 10),
; hill save 1, threads 1, on one core, ended 23:22 UTC 25 Dec 2026 (evolved 23:09:46);
; origin Stone 5833, generation 241. Chosen by an all-positions
; round robin of 190 strong species of six such runs, one per lineage and kind.
spl.b  # 16 ,< 38
mov    * 63 ,{ -3
mov    } 5 ,{ -1
jmp    $ -1 ,{ -2
mov.i  # 29 ,$ -4
end
