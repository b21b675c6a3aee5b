INSERT INTO calculation_lens VALUES ('S1', 'X''3', 'M1')
INSERT INTO calculation_material VALUES ('M1', 1.5)
