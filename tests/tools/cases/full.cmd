redirect /dev/full
mint 1
restore
mint 2
