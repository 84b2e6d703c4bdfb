;redcode-nano
;name SPL Bomber
;author Tessaro
;assert CORESIZE==80
; SPL-fed bomber: processes run two MOV lines that bomb through moving pointers and die
; on its DAT, while the SPL makes new ones.
; Evolved by tessaro (main at 4d20a0e, the build before the new bench) as Evo 5109 of a
; 29-minute run of the nano example as shipped (hillsize 10),
; hill save 1, threads 1, on one core, ended 23:22 UTC 25 Dec 2026 (evolved 23:07:47);
; origin Stone 4893, generation 636. Chosen by an all-positions
; round robin of 190 strong species of six such runs, one per lineage and kind.
spl.a  # -4 ,> 53
mov    < 0 ,{ 49
mov.i  $ 1 ,< -1
dat    > 27 ,$ 77
sne    $ 1 ,{ 4
end
