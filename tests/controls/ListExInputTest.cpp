// Tests of the extended list.
