tmpname -ext v
redirect p006j000.v
range x -to 20000
restore
