tmpname -ext v
redirect p006j000.v
range x -to 5000
restore
