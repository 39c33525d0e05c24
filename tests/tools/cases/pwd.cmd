cd deep
pwd
