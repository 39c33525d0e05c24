mint 1
mint 2
