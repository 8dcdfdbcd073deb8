"""The run time and Debian's libraries, inside the real firmware."""

import hashlib
import io
import random
import zlib

from PIL import Image


def test_inflate_survives_timer_interrupts(vm):
    words = [random.Random(seed).randbytes(seed % 11 + 1) for seed in range(2000)]
    plain = b"".join(random.Random(0).choices(words, k=100_000))
    vm.options.update(plain=plain, deflated=zlib.compress(plain))
    vm.run_before_driver("Inflate")
    vm.power_on()
    vm.wait_checks()


def test_c_functions_serve_the_libraries(vm):
    ramp, png = Image.linear_gradient("L"), io.BytesIO()
    picture = Image.merge("RGB", [ramp, ramp.rotate(90), Image.radial_gradient("L")])
    picture.save(png, "PNG")
    vm.options.update({"png": png.getvalue(), "pixels-sha256": hashlib.sha256(picture.tobytes()).digest()})
    vm.run_before_driver("Runtime")
    vm.power_on()
    vm.wait_checks()
