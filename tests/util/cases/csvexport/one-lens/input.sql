INSERT INTO calculation_lens VALUES ('S1', 'L1', 'M1')
INSERT INTO calculation_material VALUES ('M1', 1.6)
