#!/usr/bin/python3
# The outside programs of the series tests: files written by pandas (Stata), scipy.io
# (MATLAB), numpy and Python's own formatting (binary, free-format and fixed-column
# data), and the same libraries reading back what our writers wrote. Values read are
# printed one a line, "NA" for missing, with repr precision.
import math
import struct
import sys


def stata(path, version, order):
    import numpy as np
    import pandas as pd
    frame = pd.DataFrame({
        'id': np.array([1, 2, 32740, -5], dtype=np.int16),
        'small': np.array([-100, 0, 100, 7], dtype=np.int8),
        'big': np.array([2147483620, -1, 0, 42], dtype=np.int32),
        'ratio': np.array([0.5, -1.25, np.nan, 3.0], dtype=np.float32),
        'rating': [1500.5, np.nan, 2100.25, 0.0],
        'name': ['Smith', 'M\u00fcller', '', "O'Brien"],
    })
    frame.to_stata(path, version=int(version), byteorder=order, write_index=False)


def matlab(path, level, compress):
    import numpy as np
    import scipy.io
    matrices = {
        'prices': np.array([[1.5, 2.0], [2.5, 3.0], [3.5, 4.0]]),
        'counts': np.array([[1], [2], [3]], dtype=np.int32),
        'temperature9': np.array([[-0.5, 0.25]], dtype=np.float32).T,
    }
    if level == '4':
        matrices = {'prices': matrices['prices']}
    scipy.io.savemat(path, matrices, format=level, do_compression=compress == 'compressed', oned_as='column')


def binary(path):
    import numpy as np
    np.arange(1, 11, dtype=np.float64).__mul__(1.5).tofile(path)


def free(path):
    # Three series a line; the second line holds a fourth number, which is not read.
    with open(path, 'w') as f:
        f.write('1 2.5 -3\n4 5 6 99\n7e1 NA 9\n')


def fortran(path):
    with open(path, 'w') as f:
        for value, real in [(42, 3.14159), (-7, 0.5), (12345, -99.99)]:
            f.write('%5d%8.2f\n' % (value, real))


def show(value):
    print('NA' if value is None or (isinstance(value, float) and math.isnan(value)) else repr(value))


def read_binary(path):
    import numpy as np
    for value in np.fromfile(path, dtype='<f8'):
        # the program's missing value is a NaN pattern
        show(float(value))


def read_free(path):
    # Numbers as numbers, "NA" as missing, any other token as itself.
    with open(path) as f:
        for token in f.read().split():
            try:
                show(None if token == 'NA' else float(token))
            except ValueError:
                print(token)


def read_fixed(path, widths):
    # Fixed columns of the given widths, each a number (blank-only fields are empty).
    widths = [int(w) for w in widths.split(',')]
    with open(path) as f:
        for line in f.read().splitlines():
            at = 0
            for width in widths:
                field = line[at:at + width]
                at += width
                text = field.strip()
                print('NA' if text == 'NA' else repr(float(text)) if text else '.')


commands = {'stata': stata, 'matlab': matlab, 'binary': binary, 'free': free, 'fortran': fortran,
            'read-binary': read_binary, 'read-free': read_free, 'read-fixed': read_fixed}
commands[sys.argv[1]](*sys.argv[2:])
