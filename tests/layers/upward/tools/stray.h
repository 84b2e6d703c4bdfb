// A folder outside the layer table: the layer check must report the folder.
#pragma once
