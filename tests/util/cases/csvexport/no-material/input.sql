INSERT INTO calculation_lens VALUES ('S1', 'L1', 'M9')
INSERT INTO calculation_material VALUES ('M1', 1.5)
